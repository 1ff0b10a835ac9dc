#pragma once

#include "shell/VariantClip.h"

namespace shell {

// Shows the variant of "par2" on its frame 1.
class Par2MirrorClip : public VariantClip {
public:
    Par2MirrorClip() : VariantClip("par2") {}
};

} // namespace shell

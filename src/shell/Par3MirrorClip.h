#pragma once

#include "shell/VariantClip.h"

namespace shell {

// Shows the variant of "par3" on its frame 1.
class Par3MirrorClip : public VariantClip {
public:
    Par3MirrorClip() : VariantClip("par3") {}
};

} // namespace shell

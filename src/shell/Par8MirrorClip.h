#pragma once

#include "shell/VariantClip.h"

namespace shell {

// Shows the variant of "par8" on its frame 1.
class Par8MirrorClip : public VariantClip {
public:
    Par8MirrorClip() : VariantClip("par8") {}
};

} // namespace shell

#pragma once

#include "shell/VariantClip.h"

namespace shell {

// Shows the variant of "par1" on its frame 1.
class Par1MirrorClip : public VariantClip {
public:
    Par1MirrorClip() : VariantClip("par1") {}
};

} // namespace shell

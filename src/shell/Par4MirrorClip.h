#pragma once

#include "shell/VariantClip.h"

namespace shell {

// Shows the variant of "par4" on its frame 1.
class Par4MirrorClip : public VariantClip {
public:
    Par4MirrorClip() : VariantClip("par4") {}
};

} // namespace shell

#pragma once

#include "shell/VariantClip.h"

namespace shell {

// Shows the variant of "par8" on its frame 1.
class Par8MirrorClipB : public VariantClip {
public:
    Par8MirrorClipB() : VariantClip("par8") {}
};

} // namespace shell

#pragma once

#include "shell/VariantClip.h"

namespace shell {

// Shows the variant of "par8" on its frame 1.
class Par8MirrorClipC : public VariantClip {
public:
    Par8MirrorClipC() : VariantClip("par8") {}
};

} // namespace shell

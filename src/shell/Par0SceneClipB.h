#pragma once

#include "shell/VariantClip.h"

namespace shell {

// Shows the variant of "par0" on its frame 1.
class Par0SceneClipB : public VariantClip {
public:
    Par0SceneClipB() : VariantClip("par0") {}
};

} // namespace shell

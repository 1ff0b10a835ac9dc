#pragma once

#include "shell/VariantClip.h"

namespace shell {

// Shows the variant of "par8" on its frame 1.
class DessertFilledClip : public VariantClip {
public:
    DessertFilledClip() : VariantClip("par8") {}
};

} // namespace shell

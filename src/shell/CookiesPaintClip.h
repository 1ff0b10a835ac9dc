#pragma once

#include "shell/VariantClip.h"

namespace shell {

// Shows the variant of "par8" on its frame 1.
class CookiesPaintClip : public VariantClip {
public:
    CookiesPaintClip() : VariantClip("par8") {}
};

} // namespace shell

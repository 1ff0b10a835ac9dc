#pragma once

#include "reel/Clip.h"

namespace localization {

// The place a screen shows the language selector in (children `rt` and `locBox`, the designer's
// stand-ins). On its first frame it stops and, unless it holds the selector already, gives its
// place to the root text service's selector, which moves from wherever it showed before.
class LanguageSelectorSlot : public reel::Clip {
public:
    bool holdsSelector() const { return adopted_; }

protected:
    void attached() override;

private:
    void adopt();
    bool adopted_ = false;
};

} // namespace localization

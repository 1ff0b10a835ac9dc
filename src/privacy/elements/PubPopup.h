#pragma once

#include "privacy/elements/IPopupElement.h"
#include "reel/Clip.h"

namespace privacy::elements {

// The popup container, known to scripts as "this". dispose() removes every element.
class PubPopup : public reel::Clip, public IPopupElement {
public:
    PubPopup() { stop(); }
    void dispose() override { removeChildren(); }
};

} // namespace privacy::elements

#pragma once

#include "link/Component.h"

namespace links {

// Shows or hides the next button when its frame is reached: sends VISIBLE_NEXT with the value of
// `next` (the button shows for true or 1); with `stop` it stops the host first. Hidden.
class BtnNextVisibleMC : public Component {
protected:
    void attached() override;
    void placed() override;
};

} // namespace links

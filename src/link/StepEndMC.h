#pragma once

#include "link/Component.h"

namespace links {

// Ends the scene, or asks for the next button, as soon as its frame is reached: stops the host
// and sends MENU_CHANGE, NEXT_GAME, SKIP_STEP + MENU_CHANGE, or VISIBLE_NEXT true, by the first
// key present of menuChange/menu, nextGame/next, gotoMenu, nextVisible/vi/visible/nv/vn.
class StepEndMC : public Component {
protected:
    void placed() override;
};

} // namespace links

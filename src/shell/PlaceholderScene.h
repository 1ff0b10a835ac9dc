#pragma once

#include "reel/Clip.h"

namespace shell {

// The scene clip `stepMC` of a step whose scene is not drawn yet: it shows the step's index
// and class, and a tap on it ends the scene (MENU_CHANGE), so every step can be walked.
class PlaceholderScene : public reel::Clip {
protected:
    void attached() override;

private:
    void onClick(reel::Event& e);
    void label();
};

} // namespace shell

#pragma once

#include "framework/GestureSource.h"
#include "reel/Clip.h"

namespace shell {

// The scene clip `stepMC` of a step whose scene is not drawn yet: it shows the step's index
// and class, and a tap on it ends the scene (MENU_CHANGE), so every step can be walked. Until
// then it waits for that tap, in the middle of its card.
class PlaceholderScene : public reel::Clip, public framework::GestureSource {
public:
    std::optional<framework::Gesture> gesture() const override;

protected:
    void attached() override;

private:
    void onClick(reel::Event& e);
    void label();

    bool passed_ = false;
};

} // namespace shell

#pragma once

#include "steps/SceneStep.h"

namespace steps {

// Assembling the cake: placements, and at "step2" the bowl chosen in the bowl scene shows on
// "tarMC" (a component of the scene plays it on from there); one sound span.
class GameStep7 : public SceneStep {
public:
    GameStep7() : SceneStep("GameStep7") {}
    void play(reel::Clip& main) override;

private:
    void showBowl();
};

} // namespace steps

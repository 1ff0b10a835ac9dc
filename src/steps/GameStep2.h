#pragma once

#include "steps/SceneStep.h"

namespace steps {

// Cake batter: four placements, a cut without a sound, and two sound spans.
class GameStep2 : public SceneStep {
public:
    GameStep2() : SceneStep("GameStep2") {}
    void play(reel::Clip& main) override;
};

} // namespace steps

#pragma once

#include "steps/SceneStep.h"

namespace steps {

// Cream and fruit: six placements and six sound spans (the first two share their labels and sound
// together).
class GameStep5 : public SceneStep {
public:
    GameStep5() : SceneStep("GameStep5") {}
    void play(reel::Clip& main) override;
};

} // namespace steps

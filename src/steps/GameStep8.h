#pragma once

#include "steps/SceneStep.h"

namespace steps {

// Into the freezer: two placements.
class GameStep8 : public SceneStep {
public:
    GameStep8() : SceneStep("GameStep8") {}
    void play(reel::Clip& main) override;
};

} // namespace steps

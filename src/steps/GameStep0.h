#pragma once

#include "steps/SceneStep.h"

namespace steps {

// The cake's first scene: an animation that ends at its last frame with NEXT_GAME.
class GameStep0 : public SceneStep {
public:
    GameStep0() : SceneStep("GameStep0") {}
    void play(reel::Clip& main) override;
};

} // namespace steps

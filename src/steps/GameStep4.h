#pragma once

#include "steps/SceneStep.h"

namespace steps {

// Cutting the sponge: seven cuts with the cut sound.
class GameStep4 : public SceneStep {
public:
    GameStep4() : SceneStep("GameStep4") {}
    void play(reel::Clip& main) override;
};

} // namespace steps

#pragma once

#include "steps/SceneStep.h"

namespace steps {

// Cake filling: the scene stops twice for a component of its own to play it on, then two
// placements. The main scene clip is left as it is.
class GameStep3 : public SceneStep {
public:
    GameStep3() : SceneStep("GameStep3") {}
    void play(reel::Clip& main) override;
};

} // namespace steps

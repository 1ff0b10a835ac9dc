#pragma once

#include "framework/Step.h"

namespace steps {

// The step of scenes run entirely by the components placed in them: it stops the main scene
// clip so that only the scene's own timeline runs; the scene ends itself.
class GameStep_null : public framework::Step {
public:
    void play(reel::Clip& main) override;
    int singleTotalStep() const override { return 9; }
    void dispose() override {}
};

} // namespace steps

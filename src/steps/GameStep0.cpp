/*
 * Sets the scene to end at its last frame once begin() succeeds.
 */
#include "steps/GameStep0.h"

namespace steps {

void GameStep0::play(reel::Clip& main) {
    if (!begin(main)) {
        return;
    }
    endAtLastFrame(true);
}

} // namespace steps

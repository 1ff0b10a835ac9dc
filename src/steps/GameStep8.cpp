/*
 * Registers two placements, then the end at the last frame.
 */
#include "steps/GameStep8.h"

namespace steps {

void GameStep8::play(reel::Clip& main) {
    if (!begin(main)) {
        return;
    }
    place("step1", 1);
    place("step2", 2);
    endAtLastFrame();
}

} // namespace steps

/*
 * Registers two stops, then two placements, then the end at the last frame.
 */
#include "steps/GameStep3.h"

namespace steps {

void GameStep3::play(reel::Clip& main) {
    if (!begin(main, false)) {
        return;
    }
    stopAt("step1");
    stopAt("step1_1");
    place("step2", 2);
    place("step3", 3);
    endAtLastFrame();
}

} // namespace steps

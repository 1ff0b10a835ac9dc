/*
 * Registers placements, a cut and sound spans by label once begin() succeeds, then the end at the
 * last frame.
 */
#include "steps/GameStep2.h"

namespace steps {

void GameStep2::play(reel::Clip& main) {
    if (!begin(main)) {
        return;
    }
    place("step1", 1);
    place("step2", 2);
    place("step4", 4);
    place("step6", 6);
    cut("step7");
    span("Dao", "sound1_1", "sound1_2");
    span("Yeti", "sound2_1", "sound2_2");
    endAtLastFrame();
}

} // namespace steps

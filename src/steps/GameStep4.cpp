/*
 * Registers a "QIE" cut at each listed label, then the end at the last frame.
 */
#include "steps/GameStep4.h"

namespace steps {

void GameStep4::play(reel::Clip& main) {
    if (!begin(main)) {
        return;
    }
    for (const char* label : {"step1", "step1_5", "step2", "step3", "step4", "step5", "step6"}) {
        cut(label, "QIE");
    }
    endAtLastFrame();
}

} // namespace steps

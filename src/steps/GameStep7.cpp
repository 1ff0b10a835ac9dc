/*
 * Registers the placements, a sound span and the bowl display; showBowl() runs at "step2" and
 * reads the number GameStep6 stored.
 */
#include "steps/GameStep7.h"

#include "platform/Log.h"
#include "reel/Clip.h"
#include "steps/DataVo.h"
#include "steps/VariantFrame.h"

namespace steps {

void GameStep7::play(reel::Clip& main) {
    if (!begin(main)) {
        return;
    }
    place("step1", 1);
    at("step2", [this] { showBowl(); });
    place("step3", 3);
    place("step4", 4);
    span("Jidan", "sound1_1", "sound1_2");
    endAtLastFrame();
}

void GameStep7::showBowl() {
    auto s = scene();
    if (!s) {
        return;
    }
    // Stopped before the lookup, so the scene stands still here even without tarMC.
    s->stop();
    auto bowl = s->childAs<reel::Clip>("tarMC");
    if (!bowl) {
        platform::Log::line("[GameStep7] the scene has no tarMC to show the bowl on");
        return;
    }
    VariantFrame::show(*bowl, DataVo::select_bow(), "select_bow");
}

} // namespace steps

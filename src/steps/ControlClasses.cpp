/*
 * Pairs each control class with the name under which the registry knows it. The strings must match
 * the library's symbol names exactly, and a new control needs its own entry here.
 */
#include "steps/ControlClasses.h"

#include "reel/ClassRegistry.h"
#include "steps/Arrow.h"
#include "steps/ArrowCut.h"
#include "steps/BtnMoreGame.h"
#include "steps/ReplayBtn.h"
#include "steps/SkipBtn.h"
#include "steps/YellowCut.h"

namespace steps {

void ControlClasses::registerAll(reel::ClassRegistry& registry) {
    registry.add<Arrow>("Arrow");
    registry.add<ArrowCut>("ArrowCut");
    registry.add<YellowCut>("YellowCut");
    registry.add<SkipBtn>("SkipBtn");
    registry.add<ReplayBtn>("ReplayBtn");
    registry.add<BtnMoreGame>("BtnMoreGame");
}

} // namespace steps

/*
 * Fills a class registry with one entry per component type, pairing a C++ class with the string
 * that stands for it. It holds no state of its own: the caller owns the registry, and the bindings
 * are all that is left after the call.
 */
#include "link/GestureClasses.h"

#include "link/AllHitContinueMC.h"
#include "link/ArrowCutPlayMoveMC2.h"
#include "link/ArrowMoveEndMC.h"
#include "link/ChooseParMC.h"
#include "link/ClickContinePlayerMC.h"
#include "link/ClickPlayMC.h"
#include "link/ContinueAnimPlayerMC.h"
#include "link/DoubleCutPlayMC2.h"
#include "link/DressUpStepConfigMC.h"
#include "link/LastSaveMC.h"
#include "link/MulFrameSelectPar2.h"
#include "link/ShakeMC.h"
#include "link/Show1MC.h"
#include "link/ShowProgressArrowCut.h"
#include "link/TiltMC.h"
#include "reel/ClassRegistry.h"

namespace links {

// The template argument and the string are separate, so a renamed class must keep its old string
// for lookups by that string to go on working. A few base variants, such as ArrowCutPlayMoveMC and
// MulFrameSelectPar, have no include of their own here and arrive through the other headers.
void GestureClasses::registerAll(reel::ClassRegistry& registry) {
    registry.add<ClickPlayMC>("ClickPlayMC");
    registry.add<ArrowCutPlayMoveMC>("ArrowCutPlayMoveMC");
    registry.add<ArrowCutPlayMoveMC2>("ArrowCutPlayMoveMC2");
    registry.add<DoubleCutPlayMC>("DoubleCutPlayMC");
    registry.add<DoubleCutPlayMC2>("DoubleCutPlayMC2");
    registry.add<ArrowMoveEndMC>("ArrowMoveEndMC");
    registry.add<ShowProgressArrowCut>("ShowProgressArrowCut");
    registry.add<ClickContinePlayerMC>("ClickContinePlayerMC");
    registry.add<ContinuePlayerMC>("ContinuePlayerMC");
    registry.add<ContinueAnimPlayerMC>("ContinueAnimPlayerMC");
    registry.add<AllHitContinueMC>("AllHitContinueMC");
    registry.add<ShakeMC>("ShakeMC");
    registry.add<TiltMC>("TiltMC");
    registry.add<ChooseParMC>("ChooseParMC");
    registry.add<MulFrameSelectPar>("MulFrameSelectPar");
    registry.add<MulFrameSelectPar2>("MulFrameSelectPar2");
    registry.add<DressUpStepConfigMC>("DressUpStepConfigMC");
    registry.add<Show1MC>("Show1MC");
    registry.add<LastSaveMC>("LastSaveMC");
}

} // namespace links

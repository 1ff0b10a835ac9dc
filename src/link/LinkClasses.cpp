/*
 * Fills a class registry with the bindings for a set of components, each stored under a string
 * equal to its C++ class name. Nothing is created or kept here; the entries serve whoever looks
 * names up in the registry later.
 */
#include "link/LinkClasses.h"

#include "link/AlphaMC.h"
#include "link/BtnNextLink.h"
#include "link/BtnNextVisibleMC.h"
#include "link/DragMC.h"
#include "link/HandsIndex1.h"
#include "link/MulPickAllDownMC.h"
#include "link/MulPickDownMC.h"
#include "link/MulPickOneToOneMC.h"
#include "link/PickMCContinPlayMC.h"
#include "link/SkipMC.h"
#include "link/SoundStartMC.h"
#include "link/SoundStopMC.h"
#include "link/StepEndMC.h"
#include "link/StepStopMC.h"
#include "link/StopMC.h"
#include "reel/ClassRegistry.h"

namespace links {

// A component missing from this list is not bound by this call, so a new one needs both its
// include above and a line here, with the string spelled as the clip library has it.
void LinkClasses::registerAll(reel::ClassRegistry& registry) {
    registry.add<AlphaMC>("AlphaMC");
    registry.add<BtnNextLink>("BtnNextLink");
    registry.add<BtnNextVisibleMC>("BtnNextVisibleMC");
    registry.add<DragMC>("DragMC");
    registry.add<HandsIndex1>("HandsIndex1");
    registry.add<MulPickAllDownMC>("MulPickAllDownMC");
    registry.add<MulPickDownMC>("MulPickDownMC");
    registry.add<MulPickOneToOneMC>("MulPickOneToOneMC");
    registry.add<PickMCContinPlayMC>("PickMCContinPlayMC");
    registry.add<SkipMC>("SkipMC");
    registry.add<SoundStartMC>("SoundStartMC");
    registry.add<SoundStopMC>("SoundStopMC");
    registry.add<StepEndMC>("StepEndMC");
    registry.add<StepStopMC>("StepStopMC");
    registry.add<StopMC>("StopMC");
}

} // namespace links

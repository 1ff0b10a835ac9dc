#include "link/LinkClasses.h"

#include "link/AlphaMC.h"
#include "link/HandsIndex1.h"
#include "link/StopMC.h"
#include "reel/ClassRegistry.h"

namespace links {

void LinkClasses::registerAll(reel::ClassRegistry& registry) {
    registry.add<AlphaMC>("AlphaMC");
    registry.add<HandsIndex1>("HandsIndex1");
    registry.add<StopMC>("StopMC");
}

} // namespace links

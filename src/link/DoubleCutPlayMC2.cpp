/*
 * Logs the component's position, scale and rotation, then leaves arming the trace to the base
 * class.
 */
#include "link/DoubleCutPlayMC2.h"

#include "platform/Log.h"

namespace links {

void DoubleCutPlayMC2::placed() {
    platform::Log::line("DoubleCutPlayMC2 x:", x(), " y:", y(), " scaleX:", scaleX(),
                        " scaleY:", scaleY(), " rotation:", rotation());
    DoubleCutPlayMC::placed();
}

} // namespace links

/*
 * Hooks a log line onto the frame labelled "ready", whose number from frameOf becomes a zero-based
 * script index.
 */
#include "app/DemoRoot.h"

#include "platform/Log.h"

namespace app {

void DemoRoot::attached() {
    int ready = frameOf("ready");
    if (ready > 0) {
        addFrameScript(ready - 1, [this] {
            platform::Log::line("[demo] ", symbol()->name, " reached label '", currentFrameLabel(),
                                "' at frame ", currentFrame());
        });
    }
}

} // namespace app

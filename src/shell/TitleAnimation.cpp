/*
 * Installs its frame scripts on attachment. Script indices count from 0 and frames from 1, so a
 * "ready" label on frame 40 gets index 39; without the label only the stop on the last frame is
 * added.
 */
#include "shell/TitleAnimation.h"

#include "platform/Log.h"

namespace shell {

void TitleAnimation::attached() {
    if (int ready = frameOf("ready"); ready > 0) {
        addFrameScript(ready - 1, [this] {
            platform::Log::line("[title] ", symbol()->name, " reached label '", currentFrameLabel(),
                                "' at frame ", currentFrame());
        });
    }
    addFrameScript(totalFrames() - 1, [this] { stop(); });
}

} // namespace shell

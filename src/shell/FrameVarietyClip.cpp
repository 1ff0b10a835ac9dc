/*
 * Picks the still frame when frame 1 runs, or stops there if the parent is no clip.
 */
#include "shell/FrameVarietyClip.h"

#include "platform/Log.h"

namespace shell {

int FrameVarietyClip::frameFor(int hostFrames, int ownFrames) {
    // A host of 10 frames and 4 own frames give 10 % 4 + 1 = 3.
    return ownFrames > 0 ? hostFrames % ownFrames + 1 : 1;
}

void FrameVarietyClip::attached() {
    addFrameScript(0, [this] {
        auto* host = dynamic_cast<reel::Clip*>(parent());
        if (host == nullptr) {
            platform::Log::line("[FrameVarietyClip] ", name(), " is not inside a clip");
            stop();
            return;
        }
        gotoAndStop(frameFor(host->totalFrames(), totalFrames()));
    });
}

} // namespace shell

/*
 * Ties an action to a clip's frame through a frame observer; a label is first turned into a slot,
 * so both forms share one path.
 */
#include "framework/FrameHook.h"

#include "platform/Log.h"
#include "reel/Clip.h"

namespace framework {

void FrameHook::hook(reel::Clip& clip, const std::string& label, DeferredAction action) {
    int frame = clip.frameOf(label);
    if (frame == 0) {
        platform::Log::line("[steps] ", clip.name(), " has no label '", label, "' to hook");
        return;
    }
    hook(clip, frame - 1, std::move(action));
}

void FrameHook::hook(reel::Clip& clip, int slot, DeferredAction action) {
    // Slots count from 0, frames from 1: slot 0 fires on frame 1.
    int frame = slot + 1;
    clip.addFrameObserver([frame, action = std::move(action)](int entered) {
        if (entered == frame) {
            action.run();
        }
    });
}

} // namespace framework

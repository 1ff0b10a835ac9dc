/*
 * Ties a looping sound to a range of a clip's frames. add() resolves both labels once, then leaves
 * an observer on the clip that starts and stops the sound through the installed port.
 */
#include "framework/SoundSpan.h"

#include "framework/SoundPort.h"
#include "platform/Log.h"
#include "reel/Clip.h"

#include <memory>

namespace framework {

void SoundSpan::add(reel::Clip& clip, const std::string& sound, const std::string& startLabel,
                    const std::string& endLabel) {
    int from = clip.frameOf(startLabel), to = clip.frameOf(endLabel);
    // Frame 0 stands for a label that was not found.
    if (from == 0 || to == 0 || to < from) {
        platform::Log::line("[steps] ", clip.name(), ": no sound span '", sound, "' from '",
                            startLabel, "' to '", endLabel, "'");
        return;
    }
    // Shared, because the observer captures by value and must still change the flag between calls.
    auto playing = std::make_shared<bool>(false);
    clip.addFrameObserver([=](int frame) {
        SoundPort* port = SoundPort::installed();
        bool inside = frame >= from && frame < to;
        // Only the first frame itself starts the sound. With a span from 10 to 20, a jump from 5
        // to 12 stays silent, while leaving 10 to 19 in either direction stops a playing sound.
        if (frame == from && !*playing) {
            *playing = true;
            if (port != nullptr) {
                port->playEffect(sound, -1);
            }
        } else if (!inside && *playing) {
            *playing = false;
            if (port != nullptr) {
                port->stopEffect(sound);
            }
        }
    });
}

} // namespace framework

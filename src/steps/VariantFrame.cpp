/*
 * Clamps a stored value to the clip's frames, counting at least one so the range stays valid: 7 on
 * a clip of 4 frames shows and returns 4, and is logged.
 */
#include "steps/VariantFrame.h"

#include "platform/Log.h"
#include "reel/Clip.h"

#include <algorithm>

namespace steps {

int VariantFrame::show(reel::Clip& clip, int value, std::string_view key) {
    int last = std::max(1, clip.totalFrames());
    int frame = std::clamp(value, 1, last);
    if (frame != value) {
        platform::Log::line("[variant] ", clip.name().empty() ? "(unnamed)" : clip.name(), ": ",
                            key, " = ", value, " is outside its frames 1 to ", last, "; frame ",
                            frame, " is shown");
    }
    clip.gotoAndStop(frame);
    return frame;
}

} // namespace steps

/*
 * Finds a placement's state at a frame by holding or easing from the last keyframe at or before
 * it.
 */
#include "reel/Placement.h"

namespace reel {

PlacementState Placement::stateAt(int frame) const {
    if (keys.empty()) {
        return {};
    }
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].frame <= frame) {
        ++i;
    }
    const Keyframe& k = keys[i];
    if (i + 1 >= keys.size() || k.ease == Ease::None || frame <= k.frame) {
        return k.state;
    }
    const Keyframe& next = keys[i + 1];
    // Here k.frame < frame < next.frame, so the divisor is positive: keys at 1 and 11 give t = 0.5
    // at frame 6.
    double t = double(frame - k.frame) / double(next.frame - k.frame);
    return k.state.lerp(next.state, applyEase(k.ease, t));
}

} // namespace reel

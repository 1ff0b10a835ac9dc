#pragma once

#include "reel/Ease.h"
#include "reel/PlacementState.h"

namespace reel {

// A placement's state at one frame, and how it tweens towards the next keyframe.
struct Keyframe {
    int frame = 1;
    PlacementState state;
    Ease ease = Ease::Linear;
};

} // namespace reel

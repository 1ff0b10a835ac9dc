#pragma once

#include "reel/ColorTransform.h"

namespace reel {

// The properties a timeline drives on one of its instances at one frame.
struct PlacementState {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    ColorTransform color;

    // Linear blend towards `to` by t (0..1); visibility switches at the far keyframe only.
    PlacementState lerp(const PlacementState& to, double t) const;
};

} // namespace reel

/*
 * Blends two keyframe states field by field, giving the in-between states that Placement::stateAt
 * returns.
 */
#include "reel/PlacementState.h"

namespace reel {

namespace {
double mix(double a, double b, double t) {
    return a + (b - a) * t;
}
} // namespace

PlacementState PlacementState::lerp(const PlacementState& to, double t) const {
    PlacementState s;
    s.x = mix(x, to.x, t);
    s.y = mix(y, to.y, t);
    s.scaleX = mix(scaleX, to.scaleX, t);
    s.scaleY = mix(scaleY, to.scaleY, t);
    // Angles mix as plain numbers, not by the shortest way: 350 to 10 passes through 180 at t =
    // 0.5.
    s.rotation = mix(rotation, to.rotation, t);
    s.alpha = mix(alpha, to.alpha, t);
    // A flag has no halfway value, so the starting state's holds for every t, even 1.
    s.visible = visible;
    const ColorTransform &a = color, &b = to.color;
    s.color = {mix(a.redMul, b.redMul, t),   mix(a.greenMul, b.greenMul, t),
               mix(a.blueMul, b.blueMul, t), mix(a.alphaMul, b.alphaMul, t),
               mix(a.redAdd, b.redAdd, t),   mix(a.greenAdd, b.greenAdd, t),
               mix(a.blueAdd, b.blueAdd, t), mix(a.alphaAdd, b.alphaAdd, t)};
    return s;
}

} // namespace reel

#pragma once

namespace reel {

// Easing of a tween between two keyframes. None holds the first keyframe until the next.
enum class Ease { None, Linear, In, Out, InOut };

// Eased progress for t in 0..1.
inline double applyEase(Ease e, double t) {
    switch (e) {
    case Ease::None:
        return 0;
    case Ease::Linear:
        return t;
    case Ease::In:
        return t * t;
    case Ease::Out:
        return t * (2 - t);
    case Ease::InOut:
        return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

} // namespace reel

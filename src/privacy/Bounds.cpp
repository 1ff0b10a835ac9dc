/*
 * Clamps each number into its range: 120000 becomes 100000 as a coordinate, and a negative extent
 * or text size becomes 0.
 */
#include "privacy/Bounds.h"

#include <algorithm>

namespace privacy {

double Bounds::coordinate(double v) {
    return std::clamp(v, -kMaxCoordinate, kMaxCoordinate);
}

double Bounds::extent(double v) {
    return std::clamp(v, 0.0, kMaxCoordinate);
}

double Bounds::scale(double v) {
    return std::clamp(v, -kMaxScale, kMaxScale);
}

int Bounds::textSize(int v) {
    return std::clamp(v, 0, kMaxTextSize);
}

} // namespace privacy

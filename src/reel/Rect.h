#pragma once

#include "reel/Point.h"

#include <algorithm>

namespace reel {

// An axis-aligned rectangle; x, y is the top-left corner. An empty rectangle has no area.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const {
        return p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom();
    }

    // The smallest rectangle holding both; an empty side is ignored.
    Rect united(const Rect& o) const {
        if (o.isEmpty()) {
            return *this;
        }
        if (isEmpty()) {
            return o;
        }
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace reel

#pragma once

namespace reel {

// A point or vector in stage units (y down).
struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

} // namespace reel

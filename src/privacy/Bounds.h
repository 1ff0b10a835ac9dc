#pragma once

namespace privacy {

// Sane ranges for the numbers a popup description gives. Geometry and sizes from the server
// are kept within them, so no layout, raster or conversion further down can overflow on them.
class Bounds {
public:
    // Positions, widths and heights, in popup units (the popups are 768 units tall).
    static constexpr double kMaxCoordinate = 100000;
    static constexpr double kMaxScale = 1000;
    static constexpr int kMaxTextSize = 500;

    // Within ±kMaxCoordinate.
    static double coordinate(double v);
    // Within 0 and kMaxCoordinate.
    static double extent(double v);
    // Within ±kMaxScale.
    static double scale(double v);
    // Within 0 and kMaxTextSize.
    static int textSize(int v);
};

} // namespace privacy

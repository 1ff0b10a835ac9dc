#pragma once

#include "reel/Point.h"

#include <cstdint>
#include <vector>

namespace reel::render {

class Raster;

// Where a raster's pixels can change what is under them, found once when it is first drawn:
//  - the region of its visible (non-transparent) pixels, as the eight support lines of an
//    octagon around their squares (x, y, x + y and x - y, each at least and at most);
//  - large rectangles of one opaque colour (backgrounds, panels, bars).
// Outside the octagon, grown by the filter's reach, a quad samples only transparent pixels and
// leaves its target as it was; inside a solid rectangle every sample is that colour.
class RasterCoverage {
public:
    struct Solid {
        int x0, y0, x1, y1; // raster pixels, end exclusive
        std::uint32_t argb; // premultiplied, alpha 255
    };
    static constexpr int kMinSolidSide = 32; // narrower runs of one colour are not worth a fill
    static constexpr std::size_t kMaxSolids = 16;

    explicit RasterCoverage(const Raster& raster);

    bool empty() const { return empty_; }
    const std::vector<Solid>& solids() const { return solids_; }
    // The octagon around the visible pixels grown by `grow` raster pixels (none, or one for
    // bilinear sampling), clipped to the raster, as a convex polygon (clockwise on screen);
    // empty when nothing is visible. Both are found once, with the coverage.
    const std::vector<Point>& outline(bool grown) const { return grown ? grown_ : tight_; }
    // The rectangle around that octagon (four corners, clockwise on screen): two triangles
    // where the octagon takes six.
    const std::vector<Point>& box(bool grown) const { return grown ? grownBox_ : tightBox_; }

private:
    void findSolids(const Raster& raster);
    std::vector<Point> octagon(double grow) const;
    static std::vector<Point> around(const std::vector<Point>& polygon);

    int width_ = 0, height_ = 0;
    bool empty_ = true;
    // Support values of the visible pixels' squares.
    int minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0, minSum_ = 0, maxSum_ = 0, minDiff_ = 0,
        maxDiff_ = 0;
    std::vector<Solid> solids_;
    std::vector<Point> tight_, grown_, tightBox_, grownBox_;
};

} // namespace reel::render

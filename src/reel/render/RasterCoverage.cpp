/*
 * Measures a raster in one scan and keeps bounds that let a drawer skip or simplify work. The
 * constructor takes eight extreme values from the first and last non-zero pixel of each row, then
 * calls findSolids, which joins equal opaque runs from row to row into rectangles. The polygons
 * come last: octagon cuts the raster's rectangle with clip, once for each extreme value, and
 * around boxes the result. A raster with no data or no set pixel keeps empty_ true, no solids and
 * empty polygons.
 */
#include "reel/render/RasterCoverage.h"

#include "reel/render/Raster.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace reel::render {

namespace {

std::uint32_t pixel(const std::uint8_t* row, int x) {
    std::uint32_t p;
    std::memcpy(&p, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof p);
    return p;
}

// Keeps the part of a convex polygon where a * x + b * y <= c.
std::vector<Point> clip(const std::vector<Point>& in, double a, double b, double c) {
    std::vector<Point> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Point& p = in[i];
        const Point& q = in[(i + 1) % in.size()];
        double dp = a * p.x + b * p.y - c, dq = a * q.x + b * q.y - c;
        if (dp <= 0) {
            out.push_back(p);
        }
        // Both tests are strict because a corner exactly on the line was already kept above and
        // would otherwise be added twice. With dp = -3 and dq = 1, t is 0.75, so the new corner
        // lies three quarters of the way from p to q.
        if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) {
            double t = dp / (dp - dq);
            out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
        }
    }
    return out;
}

} // namespace

RasterCoverage::RasterCoverage(const Raster& raster)
    : width_(raster.width()), height_(raster.height()) {
    const std::uint8_t* data = raster.data();
    if (data == nullptr) {
        return;
    }
    minX_ = minY_ = minSum_ = minDiff_ = INT_MAX;
    maxX_ = maxY_ = maxSum_ = maxDiff_ = INT_MIN;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * raster.stride();
        // A pixel counts when any of its words is set: premultiplied colour without alpha
        // still adds to what is under it.
        int first = 0, last = width_ - 1;
        while (first < width_ && pixel(row, first) == 0) {
            ++first;
        }
        if (first == width_) {
            continue;
        }
        // Needs no bound of its own: the row has a set pixel at first, so last stops there at the
        // latest.
        while (pixel(row, last) == 0) {
            --last;
        }
        minX_ = std::min(minX_, first);
        maxX_ = std::max(maxX_, last + 1);
        minY_ = std::min(minY_, y);
        maxY_ = std::max(maxY_, y + 1);
        // x + y and x - y over the squares of the row's visible pixels: the extreme ones lie
        // at the row's first and last visible pixel.
        minSum_ = std::min(minSum_, first + y);
        // The far corner is one past the pixel on both axes, hence the 2. For y = 10 with pixels 5
        // to 8 visible, the sums run from 15 to 20 and the differences from -6 to -1.
        maxSum_ = std::max(maxSum_, last + y + 2);
        minDiff_ = std::min(minDiff_, first - y - 1);
        maxDiff_ = std::max(maxDiff_, last + 1 - y);
    }
    empty_ = minX_ == INT_MAX;
    if (!empty_) {
        findSolids(raster);
        tight_ = octagon(0);
        grown_ = octagon(1);
        tightBox_ = around(tight_);
        grownBox_ = around(grown_);
    }
}

void RasterCoverage::findSolids(const Raster& raster) {
    struct Run {
        int x0, x1;
        std::uint32_t argb;
        int y0;
    };
    std::vector<Run> open, row;
    auto close = [&](const Run& r, int y1) {
        if (y1 - r.y0 >= kMinSolidSide) {
            solids_.push_back({r.x0, r.y0, r.x1, y1, r.argb});
        }
    };
    // The extra pass at y == height_ reads no pixels and leaves row empty, so runs that reach the
    // bottom edge are closed like the others.
    for (int y = 0; y <= height_; ++y) {
        row.clear();
        if (y < height_) {
            const std::uint8_t* p =
                raster.data() + static_cast<std::ptrdiff_t>(y) * raster.stride();
            for (int x = 0; x < width_;) {
                std::uint32_t c = pixel(p, x);
                int end = x + 1;
                while (end < width_ && pixel(p, end) == c) {
                    ++end;
                }
                if ((c >> 24) == 0xFF && end - x >= kMinSolidSide) {
                    row.push_back({x, end, c, y});
                }
                x = end;
            }
        }
        // Runs that go on unchanged keep their start; the others end here.
        for (Run& r : row) {
            // Runs of one row do not overlap, so at most one open run has the same ends; a change
            // of either end or of colour starts a new rectangle.
            auto same = std::find_if(open.begin(), open.end(), [&](const Run& o) {
                return o.x0 == r.x0 && o.x1 == r.x1 && o.argb == r.argb;
            });
            if (same != open.end()) {
                r.y0 = same->y0;
                open.erase(same);
            }
        }
        for (const Run& o : open) {
            close(o, y);
        }
        open.swap(row);
    }
    auto area = [](const Solid& s) {
        return static_cast<long>(s.x1 - s.x0) * static_cast<long>(s.y1 - s.y0);
    };
    // Largest first, so that the cut to kMaxSolids drops the smallest.
    std::sort(solids_.begin(), solids_.end(),
              [&](const Solid& a, const Solid& b) { return area(a) > area(b); });
    if (solids_.size() > kMaxSolids) {
        solids_.resize(kMaxSolids);
    }
}

std::vector<Point> RasterCoverage::octagon(double grow) const {
    if (empty_) {
        return {};
    }
    double w = width_, h = height_;
    std::vector<Point> poly{{0, 0}, {w, 0}, {w, h}, {0, h}};
    poly = clip(poly, -1, 0, -(minX_ - grow));
    poly = clip(poly, 1, 0, maxX_ + grow);
    poly = clip(poly, 0, -1, -(minY_ - grow));
    poly = clip(poly, 0, 1, maxY_ + grow);
    // One pixel of growth on both axes moves x + y and x - y by two, so the diagonal limits take
    // twice the grow of the straight ones. Minimum limits are negated to fit clip's "at most"
    // form.
    poly = clip(poly, -1, -1, -(minSum_ - 2 * grow));
    poly = clip(poly, 1, 1, maxSum_ + 2 * grow);
    poly = clip(poly, -1, 1, -(minDiff_ - 2 * grow));
    poly = clip(poly, 1, -1, maxDiff_ + 2 * grow);
    return poly;
}

std::vector<Point> RasterCoverage::around(const std::vector<Point>& polygon) {
    if (polygon.size() < 3) {
        return {};
    }
    double x0 = polygon[0].x, x1 = x0, y0 = polygon[0].y, y1 = y0;
    for (const Point& p : polygon) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

} // namespace reel::render

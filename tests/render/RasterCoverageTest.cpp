/*
 * Draws several kinds of shape, rasterises each one and checks the cover that RasterCoverage
 * derives from the raster. The checks compare it with the raster itself: visible pixels must lie
 * within the outlines and boxes, the areas must stay in order, and each solid must match its
 * pixels exactly. The small helpers supply the pixel reads and polygon geometry for this. A failed
 * ASSERT ends the whole test, so the remaining shapes are then not tried.
 */
#include "reel/render/RasterCoverage.h"

#include "reel/Graphics.h"
#include "reel/render/Raster.h"
#include "reel/render/Rasterizer.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

using reel::Point;
using reel::render::Raster;
using reel::render::RasterCoverage;

// The stride counts bytes and a pixel takes four. There is no bounds check, so callers must keep x
// and y within the raster.
std::uint32_t at(const Raster& r, int x, int y) {
    std::uint32_t p;
    std::memcpy(&p, r.data() + static_cast<std::ptrdiff_t>(y) * r.stride() + x * 4, 4);
    return p;
}

// Inside a convex polygon, either winding, with a little slack for rounding.
bool inside(const std::vector<Point>& poly, Point p) {
    int sign = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Point& a = poly[i];
        const Point& b = poly[(i + 1) % poly.size()];
        double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point on an edge gives 0 and fits either side, so pixel corners may touch the outline.
        // For the square (0,0), (10,0), (10,10), (0,10), point (12,5) gives 50 on the first edge
        // and -20 on the second, so it is outside.
        int s = cross > 1e-9 ? 1 : cross < -1e-9 ? -1 : 0;
        if (s != 0 && sign != 0 && s != sign) {
            return false;
        }
        sign = sign == 0 ? s : sign;
    }
    return true;
}

double area(const std::vector<Point>& poly) {
    double a = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Point& p = poly[i];
        const Point& q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    // The sum is twice the area, signed by the winding; a 10 by 10 square sums to 200 or -200 and
    // gives 100.
    return std::abs(a) / 2;
}

// For shapes of several kinds: every visible pixel lies inside the outline (and, with room for
// bilinear filtering, half a pixel around it), and every solid is one opaque colour.
TEST(RasterCoverage, OutlineHoldsEveryVisiblePixelAndSolidsAreOneColour) {
    struct Case {
        const char* what;
        std::function<void(reel::Graphics&)> draw;
        double scale;
        std::size_t solids;     // expected number of solid rectangles
        double maxOutlineShare; // outline area / raster area at most
    };
    const Case cases[] = {
        {"two bands",
         [](reel::Graphics& g) {
             g.beginFill(0xBFE6F7);
             g.drawRect(0, 0, 300, 200);
             g.beginFill(0xE8C9A0);
             g.drawRect(0, 200, 300, 80);
         },
         1, 2, 1},
        {"disc",
         [](reel::Graphics& g) {
             g.beginFill(0xD94A64);
             g.drawCircle(0, 0, 60);
         },
         1.3, 0, 0.9},
        {"diagonal stroke",
         [](reel::Graphics& g) {
             g.lineStyle(6, 0x224466);
             g.moveTo(0, 0);
             g.lineTo(200, 150);
         },
         0.7, 0, 0.6},
        {"bands between pixels",
         [](reel::Graphics& g) {
             // At half alpha this band cannot pass as an opaque solid, so the case expects only
             // the second one.
             g.beginFill(0x336699, 0.5);
             g.drawRect(0.3, 0.6, 120, 40);
             g.beginFill(0x993366);
             g.drawRect(10.4, 50.2, 150.5, 90.7);
         },
         1.1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reel::Graphics g;
        c.draw(g);
        auto raster = reel::render::Rasterizer::shape(g, c.scale, c.scale);
        ASSERT_TRUE(raster);
        RasterCoverage cover(*raster);
        ASSERT_FALSE(cover.empty());
        const auto &tight = cover.outline(false), &grown = cover.outline(true);
        ASSERT_GE(tight.size(), 3u);
        for (int y = 0; y < raster->height(); ++y) {
            for (int x = 0; x < raster->width(); ++x) {
                if (at(*raster, x, y) == 0) {
                    continue;
                }
                // The polygons are convex, so testing four corners covers the whole square. Pixel
                // (10,20) is tested from (10,20) to (11,21), and grown from (9.5,19.5) to
                // (11.5,21.5).
                for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
                    ASSERT_TRUE(inside(tight, {x + dx + 0.0, y + dy + 0.0})) << x << "," << y;
                    ASSERT_TRUE(inside(grown, {x + dx * 2 - 0.5, y + dy * 2 - 0.5}))
                        << x << "," << y;
                    ASSERT_TRUE(inside(cover.box(false), {x + dx + 0.0, y + dy + 0.0}))
                        << x << "," << y;
                    ASSERT_TRUE(inside(cover.box(true), {x + dx * 2 - 0.5, y + dy * 2 - 0.5}))
                        << x << "," << y;
                }
            }
        }
        EXPECT_LE(area(tight), c.maxOutlineShare * raster->width() * raster->height());
        // The box is the octagon's: no larger than its extent, clipped to the raster.
        ASSERT_EQ(cover.box(true).size(), 4u);
        // Together with the grown checks above, this needs a blank border: a visible pixel in
        // column 0 would require the box to reach x = -0.5.
        for (const auto& p : cover.box(true)) {
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.x, raster->width());
            EXPECT_LE(p.y, raster->height());
        }
        EXPECT_LE(area(cover.box(false)), area(cover.box(true)));
        EXPECT_GE(area(cover.box(false)), area(tight));
        ASSERT_EQ(cover.solids().size(), c.solids);
        for (const auto& s : cover.solids()) {
            EXPECT_EQ(s.argb >> 24, 0xFFu);
            EXPECT_GE(s.x1 - s.x0, RasterCoverage::kMinSolidSide);
            EXPECT_GE(s.y1 - s.y0, RasterCoverage::kMinSolidSide);
            // x1 and y1 are exclusive, and the whole word is compared, alpha included.
            for (int y = s.y0; y < s.y1; ++y) {
                for (int x = s.x0; x < s.x1; ++x) {
                    ASSERT_EQ(at(*raster, x, y), s.argb) << x << "," << y;
                }
            }
        }
    }
}

} // namespace

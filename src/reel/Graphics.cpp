/*
 * Records drawing calls as a list of styled paths and answers bounds and hit questions from that
 * list. Style setters only end the current path; the next segment opens a new one through
 * current(), which copies the style in force at that moment. Bounds are taken from the raw points,
 * while the hit test first turns curves into short straight pieces.
 */
#include "reel/Graphics.h"

#include <algorithm>
#include <cmath>

namespace reel {

namespace {

// Magic number for approximating a quarter ellipse with one cubic.
constexpr double kKappa = 0.5522847498;

// Flattens a path into closed polylines (one per sub-path).
std::vector<std::vector<Point>> flatten(const Graphics::Path& path) {
    std::vector<std::vector<Point>> out;
    Point cur{};
    for (const auto& s : path.segments) {
        switch (s.op) {
        case Graphics::Op::Move:
            out.push_back({s.p[0]});
            cur = s.p[0];
            break;
        case Graphics::Op::Line:
            // A path that begins without a Move starts at cur, which is still (0, 0) then. back()
            // needs a polyline to exist.
            if (out.empty()) {
                out.push_back({cur});
            }
            out.back().push_back(s.p[0]);
            cur = s.p[0];
            break;
        case Graphics::Op::Quad:
        case Graphics::Op::Cubic: {
            if (out.empty()) {
                out.push_back({cur});
            }
            constexpr int steps = 12;
            Point p0 = cur;
            // Counting starts at 1 because the start point is not produced again, and t = 1 lands
            // exactly on the end point. A Quad from (0, 0) by (6, 12) to (12, 0) gives (6, 6) at i
            // = 6.
            for (int i = 1; i <= steps; ++i) {
                double t = i / double(steps), u = 1 - t;
                Point q;
                if (s.op == Graphics::Op::Quad) {
                    q = {u * u * p0.x + 2 * u * t * s.p[0].x + t * t * s.p[1].x,
                         u * u * p0.y + 2 * u * t * s.p[0].y + t * t * s.p[1].y};
                } else {
                    q = {u * u * u * p0.x + 3 * u * u * t * s.p[0].x + 3 * u * t * t * s.p[1].x +
                             t * t * t * s.p[2].x,
                         u * u * u * p0.y + 3 * u * u * t * s.p[0].y + 3 * u * t * t * s.p[1].y +
                             t * t * t * s.p[2].y};
                }
                out.back().push_back(q);
            }
            cur = s.op == Graphics::Op::Quad ? s.p[1] : s.p[2];
            break;
        }
        case Graphics::Op::Close:
            if (!out.empty() && !out.back().empty()) {
                // The pen returns to the start of the sub-path, so a curve that follows is
                // computed from there.
                cur = out.back().front();
            }
            break;
        }
    }
    return out;
}

// Projects p onto the line and clamps to the ends. For p (5, 4) and the segment (0, 0) to (2, 0),
// t is 2.5, clamped to 1, and the distance is 5. A segment of zero length falls back to the
// distance to a.
double distanceToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

} // namespace

void Graphics::clear() {
    paths_.clear();
    style_ = {};
    open_ = false;
    // The counter goes up instead of back to 0, so that a stored revision does not match by
    // accident.
    ++revision_;
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    style_.fill = true;
    style_.fillColor = rgb;
    style_.fillAlpha = alpha;
    // Segments already recorded keep their old style. revision_ stays put, since nothing drawn
    // changes until a segment is added.
    open_ = false;
}

void Graphics::endFill() {
    style_.fill = false;
    open_ = false;
}

void Graphics::lineStyle(double width, std::uint32_t rgb, double alpha) {
    style_.lineWidth = width;
    style_.lineColor = rgb;
    style_.lineAlpha = alpha;
    open_ = false;
}

// Gives the path that takes the next segment. The reference lasts only until another path is
// pushed. Each call counts as a change, so drawRect raises revision_ by 5.
Graphics::Path& Graphics::current() {
    if (!open_) {
        paths_.push_back(Path{style_, {}});
        open_ = true;
    }
    ++revision_;
    return paths_.back();
}

void Graphics::moveTo(double x, double y) {
    current().segments.push_back({Op::Move, {{x, y}}});
}
void Graphics::lineTo(double x, double y) {
    current().segments.push_back({Op::Line, {{x, y}}});
}
void Graphics::curveTo(double cx, double cy, double x, double y) {
    current().segments.push_back({Op::Quad, {{cx, cy}, {x, y}}});
}
void Graphics::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    current().segments.push_back({Op::Cubic, {{c1x, c1y}, {c2x, c2y}, {x, y}}});
}
void Graphics::closePath() {
    current().segments.push_back({Op::Close, {}});
}

void Graphics::drawRect(double x, double y, double w, double h) {
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    closePath();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double r) {
    // The radius is held to half the shorter side so that corners cannot overlap: 100 by 20 with r
    // = 15 uses 10.
    r = std::min({r, w / 2, h / 2});
    // k is measured from the corner, not from the end of the arc: for r = 10 the control points
    // sit about 4.48 from the corner.
    double k = r * (1 - kKappa);
    moveTo(x + r, y);
    lineTo(x + w - r, y);
    cubicTo(x + w - k, y, x + w, y + k, x + w, y + r);
    lineTo(x + w, y + h - r);
    cubicTo(x + w, y + h - k, x + w - k, y + h, x + w - r, y + h);
    lineTo(x + r, y + h);
    cubicTo(x + k, y + h, x, y + h - k, x, y + h - r);
    lineTo(x, y + r);
    cubicTo(x, y + k, x + k, y, x + r, y);
    closePath();
}

// Four quarter arcs, starting at the +x extreme and passing the +y, -x and -y ones. For rx = 10
// the horizontal control offset is about 5.52.
void Graphics::drawEllipse(double cx, double cy, double rx, double ry) {
    double kx = rx * kKappa, ky = ry * kKappa;
    moveTo(cx + rx, cy);
    cubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    cubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    cubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    cubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    closePath();
}

Rect Graphics::bounds() const {
    Rect r;
    bool any = false;
    double l = 0, t = 0, rr = 0, b = 0;
    for (const auto& path : paths_) {
        double half = path.style.lineWidth / 2;
        for (const auto& s : path.segments) {
            // Only the first n points of a segment are meaningful. Control points count too: a
            // curve never leaves their hull, so the box may be too large but not too small. The
            // Quad (0, 0), (6, 12), (12, 0) reports a height of 12 although the curve reaches only
            // 6.
            int n = s.op == Op::Cubic ? 3 : s.op == Op::Quad ? 2 : s.op == Op::Close ? 0 : 1;
            for (int i = 0; i < n; ++i) {
                const Point& p = s.p[i];
                // The first point sets the box; starting from zeros would stretch it to the
                // origin.
                if (!any) {
                    l = p.x - half, t = p.y - half, rr = p.x + half, b = p.y + half;
                    any = true;
                } else {
                    l = std::min(l, p.x - half);
                    t = std::min(t, p.y - half);
                    rr = std::max(rr, p.x + half);
                    b = std::max(b, p.y + half);
                }
            }
        }
    }
    if (any) {
        r = {l, t, rr - l, b - t};
    }
    return r;
}

bool Graphics::covers(Point p) const {
    for (const auto& path : paths_) {
        auto polys = flatten(path);
        if (path.style.fill) {
            // One flag is shared by all sub-paths, so a rectangle drawn inside another in the same
            // fill becomes a hole.
            bool inside = false;
            for (const auto& poly : polys) {
                // j starts at the last point, which adds the edge that closes the outline.
                for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
                    const Point &a = poly[i], &b = poly[j];
                    // Counts the edges that lie to the right of p. The one-sided comparison counts
                    // a shared corner once and skips horizontal edges, so the division never meets
                    // zero.
                    if ((a.y > p.y) != (b.y > p.y) &&
                        p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                        inside = !inside;
                    }
                }
            }
            if (inside) {
                return true;
            }
        }
        if (path.style.lineWidth > 0) {
            for (const auto& poly : polys) {
                for (std::size_t i = 1; i < poly.size(); ++i) {
                    if (distanceToSegment(p, poly[i - 1], poly[i]) <= path.style.lineWidth / 2) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

} // namespace reel

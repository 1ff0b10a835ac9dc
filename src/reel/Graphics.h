#pragma once

#include "reel/Point.h"
#include "reel/Rect.h"

#include <cstdint>
#include <vector>

namespace reel {

// Vector drawing commands of a Shape: filled and stroked paths made of lines and curves.
class Graphics {
public:
    struct Style {
        bool fill = false;
        std::uint32_t fillColor = 0;
        double fillAlpha = 1;
        double lineWidth = 0; // 0: no stroke
        std::uint32_t lineColor = 0;
        double lineAlpha = 1;
    };
    enum class Op { Move, Line, Quad, Cubic, Close };
    struct Segment {
        Op op;
        Point p[3];
    };
    // One filled and/or stroked path.
    struct Path {
        Style style;
        std::vector<Segment> segments;
    };

    void clear();
    void beginFill(std::uint32_t rgb, double alpha = 1);
    void endFill();
    void lineStyle(double width, std::uint32_t rgb = 0, double alpha = 1);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void closePath();
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double radius);
    void drawEllipse(double cx, double cy, double rx, double ry);
    void drawCircle(double cx, double cy, double r) { drawEllipse(cx, cy, r, r); }

    const std::vector<Path>& paths() const { return paths_; }
    bool empty() const { return paths_.empty(); }
    // Bounds of every point, stroke half-widths included.
    Rect bounds() const;
    // Is the point inside a filled path (even-odd), or within a stroke?
    bool covers(Point p) const;
    std::uint64_t revision() const { return revision_; }

private:
    Path& current();

    std::vector<Path> paths_;
    Style style_;
    bool open_ = false;
    std::uint64_t revision_ = 0;
};

} // namespace reel

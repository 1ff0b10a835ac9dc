#pragma once

#include "reel/BlendMode.h"
#include "reel/Matrix.h"
#include "reel/Point.h"
#include "reel/Rect.h"

#include <array>
#include <memory>
#include <vector>

namespace reel::render {

class Raster;

// One frame's picture as a list of operations on a stack of layers (the bottom layer is the
// target):
//   Quad       draws a raster, `matrix` taking its pixels to the target's, with `alpha`, over
//              (Normal) or removing what it covers (Erase) on the top layer;
//   PushLayer  starts a new transparent layer on top, covering `area` (target pixels): nothing
//              outside it is drawn or composited;
//   PopLayer   composites the top layer onto the one below with `alpha` and `blend`;
//   PopMasked  takes the top layer as a mask and the one below it as content: the content,
//              kept where the mask's alpha is, goes onto the layer below both.
// A quad may be clipped to a convex quadrilateral of the target (`clip`, when `clipped`): a
// group masked by one upright rectangle is its parts' quads clipped to that rectangle.
// Colour transforms are already applied to the rasters (tinted copies from the cache).
struct DrawOp {
    enum class Kind { Quad, PushLayer, PopLayer, PopMasked };

    Kind kind = Kind::Quad;
    std::shared_ptr<Raster> raster;
    Matrix matrix;
    double alpha = 1;
    BlendMode blend = BlendMode::Normal;
    Rect area;                   // PushLayer: whole pixels within the target
    bool aligned = false;        // Quad: raster pixels land one to one on whole target pixels
    bool clipped = false;        // Quad: drawn only inside `clip`
    std::array<Point, 4> clip{}; // Quad: target pixels, corners in order round a convex shape

    static DrawOp quad(std::shared_ptr<Raster> r, const Matrix& m, double alpha, BlendMode b) {
        DrawOp o;
        o.raster = std::move(r);
        o.matrix = m;
        o.alpha = alpha;
        o.blend = b;
        return o;
    }
    static DrawOp push(const Rect& area) {
        DrawOp o;
        o.kind = Kind::PushLayer;
        o.area = area;
        return o;
    }
    static DrawOp pop(BlendMode b) {
        DrawOp o;
        o.kind = Kind::PopLayer;
        o.blend = b;
        return o;
    }
    static DrawOp popMasked() {
        DrawOp o;
        o.kind = Kind::PopMasked;
        return o;
    }
};

class DrawList {
public:
    int width = 0;
    int height = 0;
    std::vector<DrawOp> ops;

    void clear() { ops.clear(); }
    std::size_t quads() const;
};

} // namespace reel::render

#pragma once

#include "reel/ColorTransform.h"
#include "reel/Filter.h"
#include "reel/Rect.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace reel {
class Graphics;
class Image;
class TextLayout;
} // namespace reel

namespace reel::render {

class Raster;

// Makes rasters with cairo: content drawn at a scale into a fresh image with one transparent
// pixel around it, filters and colour transforms applied to a raster.
class Rasterizer {
public:
    // Rasters are at most this many pixels a side; content shown larger is scaled down.
    static constexpr int kMaxSide = 4096;

    // Content in local `bounds`, drawn by `paint` into a context whose user space is local.
    static std::shared_ptr<Raster> draw(const Rect& bounds, double scaleX, double scaleY,
                                        const std::function<void(cairo_t*)>& paint);
    static std::shared_ptr<Raster> art(const std::string& path, const Rect& viewBox, double scaleX,
                                       double scaleY);
    static std::shared_ptr<Raster> shape(const Graphics& g, double scaleX, double scaleY);
    static std::shared_ptr<Raster> text(const TextLayout& layout, const Rect& box, double scaleX,
                                        double scaleY);
    static std::shared_ptr<Raster> image(const Image& image);
    // Draws the vector commands into a context (user space = the shape's space).
    static void paintShape(cairo_t* cr, const Graphics& g);

    // The raster with glow and drop-shadow filters applied; `pixelsPerUnit` converts the
    // filters' stage-unit sizes to the raster's pixels.
    static std::shared_ptr<Raster> filter(const Raster& in, const std::vector<Filter>& filters,
                                          double pixelsPerUnit);
    // The raster with colour multipliers and offsets applied (alphaMul included).
    static std::shared_ptr<Raster> tint(const Raster& in, const ColorTransform& ct);
};

} // namespace reel::render

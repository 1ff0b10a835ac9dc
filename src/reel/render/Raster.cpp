/*
 * Wraps a cairo image surface whose pixels can be given up while its size, origin and scale live
 * on. The surface pointer is atomic: the destructor, dropPixels and takePixels each swap it for
 * null, and whichever gets the non-null value has to see to its destruction. After that, data
 * gives null and alphaAt gives 0.
 */
#include "reel/render/Raster.h"

#include <cairo.h>
#include <cmath>
#include <cstring>

namespace reel::render {

Raster::Raster(cairo_surface_t* surface, double originX, double originY, double scaleX,
               double scaleY)
    : surface_(surface), width_(cairo_image_surface_get_width(surface)),
      height_(cairo_image_surface_get_height(surface)),
      stride_(cairo_image_surface_get_stride(surface)), originX_(originX), originY_(originY),
      scaleX_(scaleX), scaleY_(scaleY) {
    // Finishes pending cairo drawing, so that the memory read directly through data() holds it.
    cairo_surface_flush(surface);
}

Raster::~Raster() {
    dropPixels();
}

void Raster::dropPixels() {
    if (cairo_surface_t* s = surface_.exchange(nullptr, std::memory_order_acq_rel); s != nullptr) {
        cairo_surface_destroy(s);
    }
}

std::shared_ptr<void> Raster::takePixels() {
    cairo_surface_t* s = surface_.exchange(nullptr, std::memory_order_acq_rel);
    if (s == nullptr) {
        return nullptr;
    }
    return std::shared_ptr<void>(
        s, [](void* p) { cairo_surface_destroy(static_cast<cairo_surface_t*>(p)); });
}

const std::uint8_t* Raster::data() const {
    cairo_surface_t* s = surface();
    return s != nullptr ? cairo_image_surface_get_data(s) : nullptr;
}

int Raster::alphaAt(double localX, double localY) const {
    // floor, not a cast: -0.3 must become -1 and be rejected, where truncation would give pixel 0.
    // With origin -10 and scale 2, local x -4.5 is pixel 11.
    double px = std::floor((localX - originX_) * scaleX_);
    double py = std::floor((localY - originY_) * scaleY_);
    if (px < 0 || py < 0 || px >= width_ || py >= height_ || data() == nullptr) {
        return 0;
    }
    const auto* row = data() + static_cast<std::ptrdiff_t>(py) * stride();
    switch (cairo_image_surface_get_format(surface())) {
    case CAIRO_FORMAT_A8:
        return row[static_cast<std::ptrdiff_t>(px)];
    case CAIRO_FORMAT_A1: {
        auto x = static_cast<int>(px);
        std::uint32_t word = 0;
        // Pixel 37 is bit 5 of word 1 (37 >> 5 = 1, 37 & 31 = 5).
        std::memcpy(&word, row + static_cast<std::ptrdiff_t>(x >> 5) * 4, sizeof word);
        return (word & a1Bit(x)) != 0 ? 255 : 0;
    }
    default:
        break;
    }
    std::uint32_t argb = 0;
    std::memcpy(&argb, row + static_cast<std::ptrdiff_t>(px) * 4, sizeof argb);
    return static_cast<int>(argb >> 24);
}

} // namespace reel::render

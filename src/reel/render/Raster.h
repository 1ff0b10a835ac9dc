#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

typedef struct _cairo_surface cairo_surface_t;

namespace reel::render {

// Pixels of one piece of drawn content (premultiplied ARGB, cairo's image format), rasterised at
// a scale: pixel (px, py) shows the local point (originX + px / scaleX, originY + py / scaleY).
class Raster {
public:
    // Takes ownership of the surface (an image surface of format ARGB32; A1 for hit masks,
    // which are only asked for their alpha).
    Raster(cairo_surface_t* surface, double originX, double originY, double scaleX, double scaleY);
    ~Raster();
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;

    // nullptr once the pixels are dropped (see dropPixels).
    cairo_surface_t* surface() const { return surface_.load(std::memory_order_acquire); }
    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return stride_; }
    const std::uint8_t* data() const;
    double originX() const { return originX_; }
    double originY() const { return originY_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    // What the pixels take (also once they live only in a GPU texture).
    std::size_t bytes() const { return static_cast<std::size_t>(stride_) * height_; }
    // The bit of pixel x within its 32-bit word of an A1 surface (cairo's order: from the
    // least significant bit on little-endian machines).
    static std::uint32_t a1Bit(int x) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        return 0x80000000u >> (x & 31);
#else
        return 1u << (x & 31);
#endif
    }
    // The alpha (0..255) at a local point, 0 outside (and once the pixels are dropped).
    int alphaAt(double localX, double localY) const;
    // Lets the pixels go once a GPU texture holds them, so that they are kept once, not twice.
    // The size, origin and scale stay. Only the thread that owns the raster's cache drops them;
    // another thread (the window's drawing) may ask whether they are still there meanwhile.
    void dropPixels();
    // Lets the pixels go as dropPixels does, handing them to the caller: they are freed when
    // the last copy of what it returns goes (freeing megabytes may be left to another thread).
    std::shared_ptr<void> takePixels();
    bool hasPixels() const {
        return surface() != nullptr;
    }
    // The CPU puts this raster together with others (a part of a masked or erasing group): its
    // pixels stay when a GPU texture holds them too.
    void keepPixels() {
        keepPixels_.store(true, std::memory_order_release);
    }
    bool keepsPixels() const {
        return keepPixels_.load(std::memory_order_acquire);
    }

private:
    std::atomic<cairo_surface_t*> surface_;
    int width_;
    int height_;
    int stride_;
    double originX_, originY_, scaleX_, scaleY_;
    std::atomic<bool> keepPixels_{false};
};

} // namespace reel::render

/*
 * Loads SVG files by path, draws them into cairo and makes one-bit coverage masks for hit tests.
 * handle() parses on demand and remembers failures; draw() goes through it, and hitRaster() paints
 * its mask through draw(). Only the most recently used documents stay parsed, while an entry's
 * mask and report flag stay until clear().
 */
#include "reel/render/ArtStore.h"

#include "platform/Log.h"
#include "reel/render/Raster.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <librsvg/rsvg.h>

namespace reel::render {

ArtStore& ArtStore::instance() {
    static ArtStore store;
    return store;
}

ArtStore::~ArtStore() {
    clear();
}

// Entries own their documents through bare pointers, so these are released before the map is
// emptied. A pointer obtained from handle() must not be used afterwards.
void ArtStore::clear() {
    for (auto& [path, e] : entries_) {
        if (e.handle != nullptr) {
            g_object_unref(e.handle);
        }
    }
    entries_.clear();
    recent_.clear();
    failedDraws_ = 0;
}

// recent_ runs from the longest unused path to the latest. Touching b in a, b, c, d gives a, c, d,
// b.
void ArtStore::touch(const std::string& path) {
    auto it = std::find(recent_.begin(), recent_.end(), path);
    if (it != recent_.end()) {
        std::rotate(it, it + 1, recent_.end());
        return;
    }
    recent_.push_back(path);
    if (recent_.size() > kKeep) {
        Entry& old = entries_[recent_.front()];
        if (old.handle != nullptr) {
            g_object_unref(old.handle);
        }
        old.handle = nullptr;
        // With the flag cleared, the next handle() call reads the file again instead of returning
        // null.
        old.parsed = false;
        recent_.erase(recent_.begin());
    }
}

RsvgHandle* ArtStore::handle(const std::string& path) {
    auto it = entries_.find(path);
    if (it != entries_.end() && it->second.parsed) {
        // A file that failed to load is parsed with a null handle: it is not read again before
        // clear(), and it takes no place in recent_.
        if (it->second.handle != nullptr) {
            touch(path);
        }
        return it->second.handle;
    }
    GError* error = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(path.c_str(), &error);
    if (h == nullptr) {
        platform::Log::line("[render] art ", path, ": ",
                            error != nullptr ? error->message : "cannot be read",
                            "; drawing nothing in its place");
        if (error != nullptr) {
            g_error_free(error);
        }
    }
    Entry& e = entries_[path];
    e.handle = h;
    e.parsed = true;
    if (h != nullptr) {
        // This may release the document longest unused, so a pointer kept from an earlier handle()
        // call can go stale.
        touch(path);
    }
    return h;
}

bool ArtStore::usable(const std::string& path) {
    return handle(path) != nullptr;
}

bool ArtStore::render(RsvgHandle* h, cairo_t* cr, const std::string& path, const Rect& viewBox) {
    RsvgRectangle viewport{viewBox.x, viewBox.y, viewBox.width, viewBox.height};
    GError* error = nullptr;
    if (rsvg_handle_render_document(h, cr, &viewport, &error)) {
        return true;
    }
    // Logged once per piece; the document stays, so the next draw tries again.
    ++failedDraws_;
    Entry& e = entries_[path];
    if (!e.failureReported) {
        e.failureReported = true;
        platform::Log::line("[render] art ", path, ": ",
                            error != nullptr ? error->message : "does not draw",
                            "; drawing nothing in its place this time");
    }
    if (error != nullptr) {
        g_error_free(error);
    }
    return false;
}

bool ArtStore::draw(cairo_t* cr, const std::string& path, const Rect& viewBox) {
    RsvgHandle* h = handle(path);
    if (h == nullptr || viewBox.isEmpty()) {
        return false;
    }
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Without rotation, skew or flip the piece can be rendered straight into the target.
    if (m.yx == 0 && m.xy == 0 && m.xx > 0 && m.yy > 0) {
        return render(h, cr, path, viewBox);
    }
    // The SVG renderer sizes the intermediate surfaces of opacity groups from transformed bounds
    // without normalising them: under a rotation past 90 degrees or a flip it refuses the piece
    // or stops the process. Such pieces are drawn upright at the scale they are shown, then
    // painted with the rest of the transform.
    double sx = std::hypot(m.xx, m.yx), sy = std::hypot(m.xy, m.yy);
    // Written as negations so that NaN is caught as well.
    if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy)) {
        return true; // collapsed: covers nothing
    }
    constexpr double kMaxSide = 4096;
    // Limits the surface to about kMaxSide a side. A box 1024 wide shown at scale 5 gets sx 4094 /
    // 1024, just under 4, and w 4096; painting back with 1 / sx makes up the lost scale.
    sx = std::min(sx, (kMaxSide - 2) / viewBox.width);
    sy = std::min(sy, (kMaxSide - 2) / viewBox.height);
    int w = static_cast<int>(std::ceil(viewBox.width * sx)) + 2;
    int hgt = static_cast<int>(std::ceil(viewBox.height * sy)) + 2;
    // Leaves one pixel free on each side for smoothed edges: with sx 2 and the box at x 0, ox is
    // -0.5 and the box starts at pixel 1.
    double ox = viewBox.x - 1 / sx, oy = viewBox.y - 1 / sy;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, hgt);
    cairo_t* up = cairo_create(s);
    cairo_scale(up, sx, sy);
    cairo_translate(up, -ox, -oy);
    bool ok = render(h, up, path, viewBox);
    cairo_destroy(up);
    if (ok) {
        cairo_save(cr);
        // Maps surface pixels back to view-box units; the caller's own transform still applies on
        // top and adds the rotation or flip.
        cairo_translate(cr, ox, oy);
        cairo_scale(cr, 1 / sx, 1 / sy);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_rectangle(cr, 0, 0, w, hgt);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(s);
    return ok;
}

// Runs paint in view-box coordinates on an alpha-only surface, one pixel a unit and at least 1 by
// 1. A false return from paint gives no mask.
std::shared_ptr<Raster> ArtStore::hitMask(const Rect& viewBox,
                                          const std::function<bool(cairo_t*)>& paint) {
    int w = std::max(1, static_cast<int>(std::ceil(viewBox.width)));
    int h = std::max(1, static_cast<int>(std::ceil(viewBox.height)));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, -viewBox.x, -viewBox.y);
    bool ok = paint(cr);
    cairo_destroy(cr);
    if (!ok) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    // Kept as one bit a unit (covered or not), an eighth of the painted alpha: every piece a
    // child may touch keeps its mask for the rest of the game.
    cairo_surface_flush(s);
    cairo_surface_t* bits = cairo_image_surface_create(CAIRO_FORMAT_A1, w, h);
    const unsigned char* alpha = cairo_image_surface_get_data(s);
    unsigned char* out = cairo_image_surface_get_data(bits);
    // Cairo pads its rows, so they are stepped by stride and not by width.
    int inStride = cairo_image_surface_get_stride(s),
        outStride = cairo_image_surface_get_stride(bits);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = alpha + static_cast<std::ptrdiff_t>(y) * inStride;
        auto* words =
            reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * outStride);
        for (int x = 0; x < w; ++x) {
            // Even the faintest smoothed edge counts as covered. Pixels are packed 32 to a word: x
            // 37 falls in word 1. The new surface starts cleared, so only covered bits are
            // written.
            if (row[x] != 0) {
                words[x >> 5] |= Raster::a1Bit(x);
            }
        }
    }
    // Cairo must be told of pixels written behind its back, just as the flush was needed before
    // reading them.
    cairo_surface_mark_dirty(bits);
    cairo_surface_destroy(s);
    return std::make_shared<Raster>(bits, viewBox.x, viewBox.y, 1.0, 1.0);
}

// Masks are kept by path alone, so a later call with another viewBox gets the first mask. A failed
// draw stores nothing, and the next call tries again.
std::shared_ptr<Raster> ArtStore::hitRaster(const std::string& path, const Rect& viewBox) {
    if (auto it = entries_.find(path); it != entries_.end() && it->second.hit) {
        return it->second.hit; // made ahead or earlier: no need to parse it here
    }
    if (handle(path) == nullptr || viewBox.isEmpty()) {
        return nullptr;
    }
    auto mask = hitMask(viewBox, [&](cairo_t* cr) { return draw(cr, path, viewBox); });
    if (mask) {
        entries_[path].hit = mask;
    }
    return mask;
}

// Takes a mask made elsewhere; one already held wins, and a null mask is ignored.
void ArtStore::offerHit(const std::string& path, std::shared_ptr<Raster> mask) {
    Entry& e = entries_[path];
    if (!e.hit && mask) {
        e.hit = std::move(mask);
    }
}

bool ArtStore::hasHit(const std::string& path) const {
    auto it = entries_.find(path);
    // An entry can exist without a mask, for instance after handle() alone.
    return it != entries_.end() && it->second.hit != nullptr;
}

} // namespace reel::render

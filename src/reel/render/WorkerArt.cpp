/*
 * Parses SVG files with librsvg and draws them into rasters or hit masks, keeping the parsed
 * documents in a short list ordered by last use. Both drawing methods go through handle, which
 * changes that list without a lock, so one object must not be used by two threads at once.
 */
#include "reel/render/WorkerArt.h"

#include "reel/render/ArtStore.h"
#include "reel/render/Raster.h"
#include "reel/render/Rasterizer.h"

#include <algorithm>
#include <cairo.h>
#include <librsvg/rsvg.h>

namespace reel::render {

WorkerArt::~WorkerArt() {
    for (auto& [path, h] : handles_) {
        if (h != nullptr) {
            g_object_unref(h);
        }
    }
}

// The list owns the returned handle, and a later call may free it, so callers use it at once and
// do not keep it. A file that fails to parse is remembered as null and is not read again while its
// entry stays.
RsvgHandle* WorkerArt::handle(const std::string& path) {
    auto it = std::find_if(handles_.begin(), handles_.end(),
                           [&](const auto& h) { return h.first == path; });
    if (it != handles_.end()) {
        // Moves the found entry to the back: A, B, C becomes B, C, A when A is asked for.
        std::rotate(it, it + 1, handles_.end());
        return handles_.back().second;
    }
    // The front entry is the one unused for longest, so it makes room for the new one.
    if (handles_.size() == kKeep) {
        if (handles_.front().second != nullptr) {
            g_object_unref(handles_.front().second);
        }
        handles_.erase(handles_.begin());
    }
    handles_.emplace_back(path, rsvg_handle_new_from_file(path.c_str(), nullptr));
    return handles_.back().second;
}

std::shared_ptr<Raster> WorkerArt::raster(const std::string& path, const Rect& viewBox,
                                          double scaleX, double scaleY) {
    RsvgHandle* h = handle(path);
    if (h == nullptr) {
        return nullptr;
    }
    // Stays false unless librsvg reports success, so a half-drawn raster is dropped.
    bool ok = false;
    auto r = Rasterizer::draw(viewBox, scaleX, scaleY, [&](cairo_t* cr) {
        RsvgRectangle viewport{viewBox.x, viewBox.y, viewBox.width, viewBox.height};
        ok = rsvg_handle_render_document(h, cr, &viewport, nullptr);
    });
    return ok ? r : nullptr;
}

std::shared_ptr<Raster> WorkerArt::hitMask(const std::string& path, const Rect& viewBox) {
    RsvgHandle* h = handle(path);
    if (h == nullptr) {
        return nullptr;
    }
    return ArtStore::hitMask(viewBox, [&](cairo_t* cr) {
        RsvgRectangle viewport{viewBox.x, viewBox.y, viewBox.width, viewBox.height};
        return rsvg_handle_render_document(h, cr, &viewport, nullptr) != FALSE;
    });
}

} // namespace reel::render

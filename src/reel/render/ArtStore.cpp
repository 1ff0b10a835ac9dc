#include "reel/render/ArtStore.h"

#include "platform/Log.h"
#include "reel/render/Raster.h"

#include <cairo.h>
#include <cmath>
#include <librsvg/rsvg.h>

namespace reel::render {

ArtStore& ArtStore::instance() {
    static ArtStore store;
    return store;
}

ArtStore::~ArtStore() {
    clear();
}

void ArtStore::clear() {
    for (auto& [path, e] : entries_) {
        if (e.handle != nullptr) {
            g_object_unref(e.handle);
        }
    }
    entries_.clear();
}

RsvgHandle* ArtStore::handle(const std::string& path) {
    auto it = entries_.find(path);
    if (it != entries_.end()) {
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
    entries_[path].handle = h;
    return h;
}

bool ArtStore::usable(const std::string& path) {
    return handle(path) != nullptr;
}

bool ArtStore::draw(cairo_t* cr, const std::string& path, const Rect& viewBox) {
    RsvgHandle* h = handle(path);
    if (h == nullptr || viewBox.isEmpty()) {
        return false;
    }
    RsvgRectangle viewport{viewBox.x, viewBox.y, viewBox.width, viewBox.height};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(h, cr, &viewport, &error)) {
        platform::Log::line("[render] art ", path, ": ",
                            error != nullptr ? error->message : "does not draw",
                            "; drawing nothing in its place");
        if (error != nullptr) {
            g_error_free(error);
        }
        g_object_unref(h);
        entries_[path].handle = nullptr;
        return false;
    }
    return true;
}

std::shared_ptr<Raster> ArtStore::hitRaster(const std::string& path, const Rect& viewBox) {
    if (handle(path) == nullptr || viewBox.isEmpty()) {
        return nullptr;
    }
    Entry& e = entries_[path];
    if (!e.hit) {
        int w = std::max(1, static_cast<int>(std::ceil(viewBox.width)));
        int h = std::max(1, static_cast<int>(std::ceil(viewBox.height)));
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_translate(cr, -viewBox.x, -viewBox.y);
        bool ok = draw(cr, path, viewBox);
        cairo_destroy(cr);
        if (!ok) {
            cairo_surface_destroy(s);
            return nullptr;
        }
        entries_[path].hit = std::make_shared<Raster>(s, viewBox.x, viewBox.y, 1.0, 1.0);
    }
    return entries_[path].hit;
}

} // namespace reel::render

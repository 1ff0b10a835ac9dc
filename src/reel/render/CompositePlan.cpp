#include "reel/render/CompositePlan.h"

#include "reel/render/CpuBackend.h"
#include "reel/render/Raster.h"
#include "reel/render/Rasterizer.h"

#include <cairo.h>

namespace reel::render {

std::shared_ptr<Raster> CompositePlan::compose() const {
    if (bounds.isEmpty()) {
        return std::make_shared<Raster>(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), 0, 0,
                                        1, 1);
    }
    auto r = Rasterizer::draw(bounds, scaleX, scaleY, [&](cairo_t* cr) {
        if (clip) {
            // A box for a mask is a clip: nothing to rasterise for it, no mask to apply.
            cairo_rectangle(cr, clipBox.x, clipBox.y, clipBox.width, clipBox.height);
            cairo_clip(cr);
        }
        cairo_identity_matrix(cr);
        CpuBackend::draw(parts, cr);
    });
    if (!r || filters.empty()) {
        return r;
    }
    return Rasterizer::filter(*r, filters, pixelsPerUnit);
}

} // namespace reel::render

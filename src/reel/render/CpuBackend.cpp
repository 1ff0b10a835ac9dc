/*
 * Plays a draw list onto a cairo context in list order, working in target pixels. Quads land on
 * the innermost open layer, which is a cairo group, and depth counts the open ones. A push is a
 * save followed by a group, so a pop takes the group first and then restores, or the layer's clip
 * would stay on later ops.
 */
#include "reel/render/CpuBackend.h"

#include "reel/render/DrawList.h"
#include "reel/render/Raster.h"

#include <cairo.h>

namespace reel::render {

namespace {

// Erase scales what is below by one minus the source's alpha: an opaque quad at alpha 0.25 leaves
// 0.75 of it.
cairo_operator_t op(BlendMode b) {
    return b == BlendMode::Erase ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER;
}

} // namespace

void CpuBackend::draw(const DrawList& list, cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    int depth = 0;
    for (const auto& o : list.ops) {
        switch (o.kind) {
        case DrawOp::Kind::Quad: {
            const Raster& r = *o.raster;
            if (!r.hasPixels()) {
                break; // kept only as a GPU texture
            }
            cairo_save(cr);
            // The corners are target pixels, so the clip is set before the quad's matrix applies.
            if (o.clipped) {
                cairo_move_to(cr, o.clip[0].x, o.clip[0].y);
                for (std::size_t i = 1; i < o.clip.size(); ++i) {
                    cairo_line_to(cr, o.clip[i].x, o.clip[i].y);
                }
                cairo_close_path(cr);
                cairo_clip(cr);
            }
            cairo_matrix_t m{o.matrix.a, o.matrix.b,  o.matrix.c,
                             o.matrix.d, o.matrix.tx, o.matrix.ty};
            cairo_transform(cr, &m);
            cairo_set_source_surface(cr, r.surface(), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr),
                                     o.aligned ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
            cairo_set_operator(cr, op(o.blend));
            cairo_rectangle(cr, 0, 0, r.width(), r.height());
            if (o.alpha >= 1) {
                cairo_fill(cr);
            } else {
                // A fill takes no alpha, so the raster's rectangle becomes the clip for a faded
                // paint.
                cairo_clip(cr);
                cairo_paint_with_alpha(cr, o.alpha);
            }
            cairo_restore(cr);
            break;
        }
        case DrawOp::Kind::PushLayer:
            // A group only as big as its area; the save holds the clip until the pop.
            cairo_save(cr);
            cairo_rectangle(cr, o.area.x, o.area.y, o.area.width, o.area.height);
            cairo_clip(cr);
            cairo_push_group_with_content(cr, CAIRO_CONTENT_COLOR_ALPHA);
            ++depth;
            break;
        case DrawOp::Kind::PopLayer:
            if (depth > 0) {
                --depth;
                cairo_pop_group_to_source(cr);
                cairo_set_operator(cr, op(o.blend));
                cairo_paint_with_alpha(cr, o.alpha);
                cairo_restore(cr);
            }
            break;
        case DrawOp::Kind::PopMasked:
            // Needs two open layers, the mask on top. The popped patterns are owned here and
            // destroyed after drawing.
            if (depth > 1) {
                depth -= 2;
                cairo_pattern_t* mask = cairo_pop_group(cr);
                cairo_restore(cr);
                cairo_pattern_t* content = cairo_pop_group(cr);
                cairo_set_source(cr, content);
                cairo_mask(cr, mask);
                cairo_restore(cr);
                cairo_pattern_destroy(content);
                cairo_pattern_destroy(mask);
            }
            break;
        }
    }
    // Layers the list left open are painted at full alpha, innermost first, which balances their
    // saves.
    while (depth-- > 0) {
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

} // namespace reel::render

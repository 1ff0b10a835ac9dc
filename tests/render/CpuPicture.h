#pragma once

#include "reel/render/CpuBackend.h"
#include "reel/render/DrawList.h"

#include <cairo.h>

// The list drawn by the CPU backend over white: the picture the GPU's is held to.
inline cairo_surface_t* cpuPicture(const reel::render::DrawList& list, int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    reel::render::CpuBackend::draw(list, cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

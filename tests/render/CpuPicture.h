#pragma once

#include "reel/render/CpuBackend.h"
#include "reel/render/DrawList.h"

#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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

// The most levels by which two pictures of one size differ in any channel of any pixel.
inline int worstDifference(cairo_surface_t* a, cairo_surface_t* b) {
    int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    int worst = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t p, q;
            std::memcpy(
                &p, cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a) + x * 4,
                4);
            std::memcpy(
                &q, cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b) + x * 4,
                4);
            for (int sh = 0; sh < 32; sh += 8) {
                worst = std::max(worst, std::abs(static_cast<int>((p >> sh) & 0xFF) -
                                                 static_cast<int>((q >> sh) & 0xFF)));
            }
        }
    }
    return worst;
}

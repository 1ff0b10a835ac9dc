#pragma once

typedef struct _cairo cairo_t;

namespace reel::render {

class DrawList;

// Draws a draw list with cairo: rasters composited with bilinear filtering, layers as cairo
// groups, erasing as DEST_OUT and masks by the mask layer's alpha.
class CpuBackend {
public:
    // Draws onto what `cr` targets (device space: its matrix is ignored).
    static void draw(const DrawList& list, cairo_t* cr);
};

} // namespace reel::render

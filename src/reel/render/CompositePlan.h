#pragma once

#include "reel/Filter.h"
#include "reel/Rect.h"
#include "reel/render/DrawList.h"

#include <memory>
#include <vector>

namespace reel::render {

class Raster;

// What a layered group's one raster is put together from: its parts as they are drawn into the
// raster, which covers `bounds` (the group's own space) at (scaleX, scaleY); with `clip`, only
// `clipBox` of it shows. With `filters`, the raster is filtered (`pixelsPerUnit` converts their
// stage-unit sizes to its pixels).
struct CompositePlan {
    Rect bounds;
    double scaleX = 1, scaleY = 1;
    bool clip = false;
    Rect clipBox;
    DrawList parts;
    std::vector<Filter> filters;
    double pixelsPerUnit = 1;

    // The raster, made from the parts' pixels (nothing shows: one transparent pixel).
    std::shared_ptr<Raster> compose() const;
};

} // namespace reel::render

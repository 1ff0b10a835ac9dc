#pragma once

#include "CpuPicture.h"
#include "reel/DisplayObject.h"
#include "reel/render/DrawList.h"
#include "reel/render/Flattener.h"
#include "reel/render/GroupCompositor.h"
#include "reel/render/Raster.h"
#include "reel/render/RasterCache.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <memory>

// What a cache that has not seen the root draws of it now, with no compositor (into `fresh`),
// against the list drawn: the most levels by which the two pictures differ.
inline int worstAgainstFresh(const reel::DisplayObject& root, const reel::render::DrawList& list,
                             reel::render::DrawList& fresh) {
    reel::render::RasterCache cache;
    reel::render::Flattener(cache).flatten(root, {}, list.width, list.height, fresh);
    cairo_surface_t* a = cpuPicture(list, list.width, list.height);
    cairo_surface_t* b = cpuPicture(fresh, list.width, list.height);
    int worst = worstDifference(a, b);
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
    return worst;
}

// One window frame of the root, whose one quad is a group's picture: the compositor's finished
// pictures collected, then flattened as the window does (changing groups put together by the
// CPU up to 512 x 512, on the compositor once they have a picture). The quad's raster.
inline std::shared_ptr<reel::render::Raster>
compositorFrame(reel::render::RasterCache& cache, reel::render::GroupCompositor& compositor,
                const reel::DisplayObject& root, int w, int h, reel::render::DrawList& list) {
    compositor.collect(cache);
    reel::render::Flattener flattener(cache);
    flattener.setCompositeLimit(512.0 * 512.0);
    flattener.setCompositor(&compositor);
    flattener.flatten(root, {}, w, h, list);
    EXPECT_EQ(list.ops.size(), 1u);
    return list.ops.empty() ? nullptr : list.ops[0].raster;
}

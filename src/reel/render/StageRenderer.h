#pragma once

#include "reel/RenderSupport.h"
#include "reel/render/RasterCache.h"

#include <cstddef>

namespace reel::render {

// The renderer's side of a stage: art hit tests by the art's rasterised alpha, and one raster
// cache that every picture drawn from the stage's objects shares (Image::draw), so repeated
// drawing into pictures rasterises each piece once.
class StageRenderer final : public RenderSupport {
public:
    explicit StageRenderer(std::size_t cacheBudget = RasterCache::kDefaultBudget)
        : cache_(cacheBudget) {}

    bool artCovers(const Art& art, Point local) override;
    RasterCache& cache() { return cache_; }

private:
    RasterCache cache_;
};

} // namespace reel::render

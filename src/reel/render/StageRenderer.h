#pragma once

#include "platform/Worker.h"
#include "reel/RenderSupport.h"
#include "reel/render/RasterCache.h"

#include <cstddef>
#include <memory>
#include <set>
#include <string>

namespace reel::render {

class WorkerArt;

// The renderer's side of a stage: art hit tests by the art's rasterised alpha, and one raster
// cache that every picture drawn from the stage's objects shares (Image::draw), so repeated
// drawing into pictures rasterises each piece once. The hit masks of a frame the stage prepares
// are made on a worker thread, so the first touch of a piece in a new scene does not parse and
// draw it on the game thread.
class StageRenderer final : public RenderSupport {
public:
    explicit StageRenderer(std::size_t cacheBudget = RasterCache::kDefaultBudget);
    ~StageRenderer() override;

    bool artCovers(const Art& art, Point local) override;
    void prepare(const Clip& clip, int frame) override;
    void collect() override;
    bool preparing() const override { return worker_.pending() > 0; }
    RasterCache& cache() { return cache_; }

private:
    RasterCache cache_;
    std::shared_ptr<WorkerArt> art_; // outlives the worker's jobs
    platform::Worker worker_;
    std::set<std::string> queued_;
};

} // namespace reel::render

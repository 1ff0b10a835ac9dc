#pragma once

#include "platform/Worker.h"
#include "reel/Image.h"
#include "reel/RenderSupport.h"
#include "reel/render/RasterCache.h"
#include "reel/render/RasterPrewarm.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace reel::render {

class WorkerArt;

// The renderer's side of a stage: art hit tests by the art's rasterised alpha, and one raster
// cache that every picture drawn from the stage's objects shares (Image::draw), so repeated
// drawing into pictures rasterises each piece once. For a frame the stage prepares, the hit
// masks of its art (and, once a host asks for it, its art's rasters at a scale) are made on
// worker threads, so the first touch of a piece in a new scene does not parse and draw it on
// the game thread.
class StageRenderer final : public RenderSupport {
public:
    explicit StageRenderer(std::size_t cacheBudget = RasterCache::kDefaultBudget);
    ~StageRenderer() override;

    bool artCovers(const Art& art, Point local) override;
    void prepare(const Clip& clip, int frame) override;
    void collect() override;
    bool preparing() const override { return worker_.pending() > 0 || prewarm_.pending() > 0; }
    RasterCache& cache() { return cache_; }
    // Makes ahead, on a worker, the rasters of the art under `root` that a picture of it at
    // `scale` picture pixels per stage unit needs and this cache lacks (a picture of the whole
    // stage about to be drawn); preparingArt() until they are in.
    void prepareArtOf(DisplayObject& root, double scale);
    bool preparingArt() const { return prewarm_.pending() > 0; }
    // Makes ahead, on a worker, the rasters that a picture of `item` at one pixel per stage unit
    // needs (a likeness the pointer carrier may take of it in this scene). They stay for this
    // scene and the next.
    void prepareLikeness(DisplayObject& item);
    // Target pixels per stage unit of the pictures drawn from the stage: the scale its coming
    // art is made at in this cache. Until a host sets it, no art is made ahead here (the
    // window makes its own at its own scale, in its own cache).
    void setTargetScale(double scale) { targetScale_ = scale; }
    // A host that shows the stage can draw a picture of it from what it already holds (its own
    // rasters and textures) instead of this cache rasterising the whole stage again: `source`
    // takes `root` as it is now for an image of `width` x `height` and hands the picture to
    // `done` later, on the game thread (an empty image when drawing it failed), or returns
    // false at once when it cannot draw that picture.
    using PictureDone = std::function<void(Image)>;
    using PictureSource =
        std::function<bool(const DisplayObject& root, int width, int height, PictureDone done)>;
    void setPictureSource(PictureSource source) { pictureSource_ = std::move(source); }
    bool hasPictureSource() const { return static_cast<bool>(pictureSource_); }
    // Asks the host for its picture; false without a source or when it cannot draw one.
    bool hostPicture(const DisplayObject& root, int width, int height, PictureDone done) const;

private:
    // The art under `root` at `scale` picture pixels per stage unit.
    static std::vector<RasterPrewarm::Piece> artUnder(DisplayObject& root, double scale);

    RasterCache cache_;
    RasterPrewarm prewarm_{cache_};
    double targetScale_ = 0;
    PictureSource pictureSource_;
    std::shared_ptr<WorkerArt> art_; // outlives the worker's jobs
    platform::Worker worker_;
    std::set<std::string> queued_;
};

} // namespace reel::render

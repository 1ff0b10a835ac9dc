/*
 * Answers hit tests from alpha masks and gets masks and rasters ready before they are needed.
 * prepare sends missing masks to the worker and scaled art to the prewarmer, and collect must be
 * called regularly to bring finished work back. queued_ holds the paths whose masks are under way,
 * so preparing overlapping frames does not make a mask twice.
 */
#include "reel/render/StageRenderer.h"

#include "reel/Art.h"
#include "reel/Clip.h"
#include "reel/Container.h"
#include "reel/render/ArtStore.h"
#include "reel/render/Raster.h"
#include "reel/render/WorkerArt.h"

#include <cmath>

namespace reel::render {

StageRenderer::StageRenderer(std::size_t cacheBudget)
    : cache_(cacheBudget), art_(std::make_shared<WorkerArt>()), worker_(1) {}

StageRenderer::~StageRenderer() = default;

// Art without a mask counts as not hit, as does a fully transparent point.
bool StageRenderer::artCovers(const Art& art, Point local) {
    auto raster = ArtStore::instance().hitRaster(art.path(), art.localBounds());
    return raster && raster->alphaAt(local.x, local.y) > 0;
}

void StageRenderer::prepare(const Clip& clip, int frame) {
    if (clip.symbol() == nullptr || clip.library() == nullptr) {
        return;
    }
    // The length of (a, b) is the clip's horizontal scale whatever its rotation: a = 0.6, b = 0.8
    // gives 1, so a target scale of 2 asks for art at 2.
    if (targetScale_ > 0) {
        Matrix m = clip.globalMatrix();
        prewarm_.prepare(RasterPrewarm::artOf(*clip.library(), *clip.symbol(), frame,
                                              targetScale_ * std::hypot(m.a, m.b)));
    } else {
        prewarm_.prepare({}); // a scene begins: likenesses made two scenes ago are let go
    }
    ArtStore& store = ArtStore::instance();
    for (const auto& p : RasterPrewarm::artOf(*clip.library(), *clip.symbol(), frame, 1)) {
        // The insert stands last so that only a path really about to be queued is marked; a shape
        // has no art file to load.
        if (p.shape || store.hasHit(p.path) || !queued_.insert(p.path).second) {
            continue;
        }
        // The job holds its own reference to the art documents and copies of path and box, so it
        // does not touch this object from the worker thread.
        auto art = art_;
        Rect viewBox{p.x, p.y, p.width, p.height};
        worker_.run<std::shared_ptr<Raster>>(
            [art, path = p.path, viewBox] { return art->hitMask(path, viewBox); },
            [this, path = p.path](std::shared_ptr<Raster> mask) {
                // The path is unmarked even when the mask is null, so a later prepare can queue it
                // again if the store still lacks it.
                queued_.erase(path);
                ArtStore::instance().offerHit(path, std::move(mask));
            });
    }
}

bool StageRenderer::hostPicture(const DisplayObject& root, int width, int height,
                                PictureDone done) const {
    // Without a source the result is false and `done` is not called from here.
    return pictureSource_ && pictureSource_(root, width, height, std::move(done));
}

void StageRenderer::prepareArtOf(DisplayObject& root, double scale) {
    prewarm_.prepare(artUnder(root, scale));
}

void StageRenderer::prepareLikeness(DisplayObject& item) {
    // Uses add rather than prepare, because a prepare call counts as a new scene and lets older
    // likenesses go.
    prewarm_.add(artUnder(item, 1));
}

std::vector<RasterPrewarm::Piece> StageRenderer::artUnder(DisplayObject& root, double scale) {
    std::vector<RasterPrewarm::Piece> pieces;
    auto add = [&](DisplayObject& o) {
        const auto* art = dynamic_cast<const Art*>(&o);
        if (art == nullptr || !art->visible() || art->localBounds().isEmpty()) {
            return;
        }
        Matrix m = art->globalMatrix();
        Rect vb = art->localBounds();
        // Each axis is measured by itself: a = 0, b = 3, c = -1, d = 0 at scale 2 gives sx = 6 and
        // sy = 2.
        double sx = std::hypot(m.a, m.b) * scale, sy = std::hypot(m.c, m.d) * scale;
        // A matrix that flattens the art to nothing or holds infinite values gives no usable
        // raster size.
        if (sx > 0 && sy > 0 && std::isfinite(sx) && std::isfinite(sy)) {
            pieces.push_back({art->path(), vb.x, vb.y, vb.width, vb.height, sx, sy, nullptr, {}});
        }
    };
    add(root);
    if (root.isContainer()) {
        static_cast<Container&>(root).forEachDescendant(add);
    }
    return pieces;
}

void StageRenderer::collect() {
    worker_.poll();
    prewarm_.collect();
}

} // namespace reel::render

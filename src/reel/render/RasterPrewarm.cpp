/*
 * Finds the pieces a coming frame needs and has them rasterised on worker threads. artOf walks the
 * library and returns the pieces; prepare or add puts them in waiting_; collect moves a few at a
 * time to the worker and polls both workers, which is when finished rasters reach the cache. The
 * maker callbacks set by attach use the second worker, so rescaling runs beside the queue and not
 * behind it. Jobs carry their own copies of what they read, while the completion callbacks use
 * this object and its cache.
 */
#include "reel/render/RasterPrewarm.h"

#include "platform/Log.h"
#include "reel/Graphics.h"
#include "reel/Library.h"
#include "reel/Symbol.h"
#include "reel/render/Raster.h"
#include "reel/render/RasterCache.h"
#include "reel/render/Rasterizer.h"
#include "reel/render/WorkerArt.h"

#include <cmath>
#include <map>
#include <utility>

namespace reel::render {

namespace {

constexpr int kMaxDepth = 12;

struct Walk {
    const Library& library;
    std::vector<RasterPrewarm::Piece> pieces;
    std::set<std::pair<std::string, long>> visited; // symbol and scale, so cycles end

    // Skips a piece when one already listed has the same path and viewBox and a fitting scale on
    // both axes; the first scale found is then the one that gets made.
    void add(const ArtInfo& art, double sx, double sy) {
        for (const auto& p : pieces) {
            if (p.path == art.path && p.x == art.viewBox.x && p.y == art.viewBox.y &&
                p.width == art.viewBox.width && p.height == art.viewBox.height &&
                RasterCache::fits(p.scaleX, sx) && RasterCache::fits(p.scaleY, sy)) {
                return;
            }
        }
        pieces.push_back({art.path,
                          art.viewBox.x,
                          art.viewBox.y,
                          art.viewBox.width,
                          art.viewBox.height,
                          sx,
                          sy,
                          nullptr,
                          {}});
    }

    void add(const Graphics& shape, double sx, double sy) {
        Rect b = shape.bounds();
        // Estimates the raster's pixel count with the two border pixels that Rasterizer::draw adds
        // on each axis. At scale 1 a 198 by 198 shape gives 200 * 200 and is kept, while 197 by
        // 197 gives 39601 and is left out.
        if (b.isEmpty() ||
            (b.width * sx + 2) * (b.height * sy + 2) < RasterPrewarm::kShapeAheadPixels) {
            return;
        }
        std::string key = RasterCache::graphicsKey(shape);
        for (const auto& p : pieces) {
            if (p.shape && p.shapeKey == key && RasterCache::fits(p.scaleX, sx) &&
                RasterCache::fits(p.scaleY, sy)) {
                return;
            }
        }
        // The piece owns a copy of the drawing, so a worker can read it without depending on the
        // library's placement.
        pieces.push_back({{},
                          b.x,
                          b.y,
                          b.width,
                          b.height,
                          sx,
                          sy,
                          std::make_shared<const Graphics>(shape),
                          std::move(key)});
    }

    void placement(const Placement& p, int frame, double sx, double sy, int depth) {
        PlacementState st = p.stateAt(frame);
        // Only the size matters for a raster, so a mirrored placement (negative scale) counts like
        // an unmirrored one.
        sx *= std::abs(st.scaleX);
        sy *= std::abs(st.scaleY);
        // Written as !(sx > 0) so that NaN is turned away along with zero; the symbol walk later
        // takes a logarithm of the scales.
        if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy)) {
            return;
        }
        if (p.kind == Placement::Kind::Art) {
            if (const ArtInfo* art = library.findArt(p.ref)) {
                add(*art, sx, sy);
            }
        } else if (p.kind == Placement::Kind::Shape) {
            add(p.shape, sx, sy);
        } else if (p.kind == Placement::Kind::Symbol) {
            if (const Symbol* s = library.findSymbol(p.ref)) {
                symbol(*s, sx, sy, depth + 1);
            }
        }
    }

    // Every frame of a symbol below the prepared frame: it may play through them.
    void symbol(const Symbol& s, double sx, double sy, int depth) {
        // The scale part of the key is the logarithm of sx * sy in eighths: products 4 and 4.2
        // both give 11 and count as one visit, 4.5 gives 12. A cycle that changes scale on each
        // turn keeps making new keys, so the depth limit is what ends it.
        if (depth > kMaxDepth ||
            !visited.insert({s.name, std::lround(std::log(sx * sy) * 8)}).second) {
            return;
        }
        for (const auto& layer : s.layers) {
            for (const auto& span : layer.spans) {
                placement(span, span.from, sx, sy, depth);
            }
        }
    }
};

} // namespace

RasterPrewarm::RasterPrewarm(RasterCache& cache)
    : cache_(cache), art_(std::make_shared<WorkerArt>()), worker_(1),
      rescaleArt_(std::make_shared<WorkerArt>()), rescale_(1) {}

RasterPrewarm::~RasterPrewarm() {
    // The makers capture this, so they must be out of the cache before the object goes; the cache
    // has to outlive it.
    if (attached_) {
        cache_.setArtMaker({});
        cache_.setShapeMaker({});
    }
}

void RasterPrewarm::attach() {
    attached_ = true;
    cache_.setArtMaker([this](const std::string& content, const std::string& path,
                              const Rect& viewBox, double scaleX, double scaleY) {
        // The job gets its own shared pointer and does not touch this from the worker thread.
        auto art = rescaleArt_;
        rescale_.run<std::shared_ptr<Raster>>(
            [art, path, viewBox, scaleX, scaleY] {
                return art->raster(path, viewBox, scaleX, scaleY);
            },
            [this, content, scaleX, scaleY](std::shared_ptr<Raster> r) {
                cache_.deliver(content, scaleX, scaleY, std::move(r));
            });
    });
    cache_.setShapeMaker([this](const std::string& content, std::shared_ptr<const Graphics> shape,
                                double scaleX, double scaleY) {
        rescale_.run<std::shared_ptr<Raster>>(
            [shape, scaleX, scaleY] { return Rasterizer::shape(*shape, scaleX, scaleY); },
            [this, content, scaleX, scaleY](std::shared_ptr<Raster> r) {
                cache_.deliver(content, scaleX, scaleY, std::move(r));
            });
    });
}

std::vector<RasterPrewarm::Piece> RasterPrewarm::artOf(const Library& library, const Symbol& symbol,
                                                       int frame, double scale) {
    Walk walk{library, {}, {}};
    for (const auto& layer : symbol.layers) {
        if (const Placement* span = layer.spanAt(frame)) {
            walk.placement(*span, frame, scale, scale, 0);
        }
    }
    return std::move(walk.pieces);
}

void RasterPrewarm::prepare(std::vector<Piece> pieces) {
    // What the last preparation has not queued yet is for the scene now being entered.
    queue(waiting_.size());
    // Comes after the flush above, so that the older pieces are checked against the cache before
    // the new round starts.
    cache_.beginOffers();
    // What the round let go is megabytes (the scene before's backgrounds): freed on the worker,
    // before it makes the coming pieces.
    if (auto gone = std::make_shared<std::vector<std::shared_ptr<Raster>>>(cache_.takeLetGo());
        !gone->empty()) {
        worker_.submit([gone] { gone->clear(); });
    }
    // The flush has emptied waiting_, so assigning here drops no piece.
    waiting_.assign(std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
}

void RasterPrewarm::add(std::vector<Piece> pieces) {
    waiting_.insert(waiting_.end(), std::make_move_iterator(pieces.begin()),
                    std::make_move_iterator(pieces.end()));
}

void RasterPrewarm::queue(std::size_t count) {
    // A piece that is skipped below still uses up one of count.
    for (; count > 0 && !waiting_.empty(); --count) {
        Piece p = std::move(waiting_.front());
        waiting_.pop_front();
        std::string key =
            p.shape ? p.shapeKey : RasterCache::artKey(p.path, {p.x, p.y, p.width, p.height});
        // Scales are rounded to 1/64 for this key: 1.5 and 1.504 both give 96 and count as one
        // request, 1.51 gives 97.
        std::string asked = key + '@' + std::to_string(std::lround(p.scaleX * 64)) + ',' +
                            std::to_string(std::lround(p.scaleY * 64));
        // The cache is asked first, so a piece it already keeps never enters queued_, where no
        // callback would remove it.
        if (cache_.keep(key, p.scaleX, p.scaleY) || !queued_.insert(asked).second) {
            continue;
        }
        auto art = art_;
        worker_.run<std::shared_ptr<Raster>>(
            [art, p] {
                if (p.shape) {
                    return Rasterizer::shape(*p.shape, p.scaleX, p.scaleY);
                }
                return art->raster(p.path, {p.x, p.y, p.width, p.height}, p.scaleX, p.scaleY);
            },
            [this, key, p, asked](std::shared_ptr<Raster> r) {
                // Erased even when the raster is null, so that a failed piece can be asked for
                // again.
                queued_.erase(asked);
                if (r) {
                    // The weak pointer is taken before r is moved into the cache, and does not
                    // keep the raster alive by itself.
                    offered_.push_back(r);
                    cache_.offer(key, p.scaleX, p.scaleY, std::move(r));
                }
            });
    }
}

std::vector<std::weak_ptr<Raster>> RasterPrewarm::takeOffered() {
    return std::exchange(offered_, {});
}

void RasterPrewarm::collect() {
    queue(kQueuePerFrame);
    worker_.poll();
    rescale_.poll();
}

} // namespace reel::render

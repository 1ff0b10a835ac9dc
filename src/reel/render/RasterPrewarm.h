#pragma once

#include "platform/Worker.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace reel {
class Graphics;
class Library;
struct Symbol;
} // namespace reel

namespace reel::render {

class Raster;
class RasterCache;
class WorkerArt;

// Rasterises the art that a clip's coming frame will show, on a worker thread, before the frame
// is entered, so that a scene starts from rasters already made instead of stalling the game
// thread. The art is found in the library (the frame's placements and every symbol under them,
// all their frames) at the scale its placements show it; finished rasters are offered to the
// cache's sharing on the game thread (collect), where the objects showing that piece at a
// fitting scale take them; the cache holds them until the next preparation. It is also the
// cache's art maker (attach): art wanted at a new scale during a scene is made on a thread of
// its own, so that it does not wait behind the next scene's pieces.
class RasterPrewarm {
public:
    explicit RasterPrewarm(RasterCache& cache);
    ~RasterPrewarm();
    RasterPrewarm(const RasterPrewarm&) = delete;
    RasterPrewarm& operator=(const RasterPrewarm&) = delete;

    struct Piece {
        std::string path;
        double x = 0, y = 0, width = 0, height = 0; // the viewBox
        double scaleX = 1, scaleY = 1;              // target pixels per art unit
        // A library shape instead of art (no path): its drawing and its content key.
        std::shared_ptr<const Graphics> shape;
        std::string shapeKey;
    };
    // Library shapes whose raster would have at least this many pixels are made ahead too (a
    // menu's panel, a glow: 0.5-2 ms each on the game thread); smaller ones cost little there.
    static constexpr double kShapeAheadPixels = 200.0 * 200.0;
    // The art that frame `frame` of `symbol` places, directly or through its symbols, with
    // `scale` the symbol's own scale on the target, and its large shapes. Each piece once per
    // scale that fits.
    static std::vector<Piece> artOf(const Library& library, const Symbol& symbol, int frame,
                                    double scale);
    // Queues the pieces not yet cached or queued, kQueuePerFrame of them at each collect (a
    // scene's hundred pieces would cost the frame that enters a scene about half a
    // millisecond); rasters offered for an earlier preparation that nothing took are let go.
    void prepare(std::vector<Piece> pieces);
    // Queues more pieces in the current round (what the scene playing may show later).
    void add(std::vector<Piece> pieces);
    static constexpr std::size_t kQueuePerFrame = 16;
    // Makes the cache's art and shapes at new scales (RasterCache::setArtMaker, setShapeMaker)
    // until destroyed.
    void attach();
    // Queues the next pieces and offers finished rasters to the cache; on the game thread,
    // once a frame.
    void collect();
    // Rasters offered since the last call (for their textures to be made ahead).
    std::vector<std::weak_ptr<Raster>> takeOffered();
    // Pieces queued whose rasters have not been collected yet.
    std::size_t pending() const { return waiting_.size() + worker_.pending() + rescale_.pending(); }

private:
    // Queues up to `count` of the waiting pieces.
    void queue(std::size_t count);

    RasterCache& cache_;
    std::deque<Piece> waiting_;      // prepared, not yet queued
    std::shared_ptr<WorkerArt> art_; // outlives the worker's jobs
    platform::Worker worker_;
    std::set<std::string> queued_; // content key and scale of each piece asked for
    std::vector<std::weak_ptr<Raster>> offered_;
    std::shared_ptr<WorkerArt> rescaleArt_;
    platform::Worker rescale_;
    bool attached_ = false;
};

} // namespace reel::render

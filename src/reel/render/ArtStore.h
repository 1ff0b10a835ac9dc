#pragma once

#include "reel/Rect.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _RsvgHandle RsvgHandle;

namespace reel::render {

class Raster;

// The SVG documents of the art, parsed when first drawn; the kKeep drawn last are kept (a scene
// has most of its art drawn ahead on a worker, so the game thread parses only what it
// rasterises itself, and a piece it draws again soon is still parsed). Art that is missing or
// malformed logs one line the first time it is asked for and draws nothing afterwards. A parsed
// piece that fails to draw logs one line and is tried again at its next draw; it is never
// remembered as missing.
class ArtStore {
public:
    static ArtStore& instance();

    // Draws the art into `cr` with its viewBox at `viewBox` in the current user space, under any
    // transform (rotated or flipped pieces are drawn upright first). False when the art cannot
    // be drawn.
    bool draw(cairo_t* cr, const std::string& path, const Rect& viewBox);
    bool usable(const std::string& path);
    // Where the art covers at scale 1, for hit tests (nullptr for bad art). Kept for the
    // process: one bit per unit of the viewBox.
    std::shared_ptr<Raster> hitRaster(const std::string& path, const Rect& viewBox);
    // A hit mask made ahead (on a worker, by hitMask); kept unless the piece has one already.
    void offerHit(const std::string& path, std::shared_ptr<Raster> mask);
    bool hasHit(const std::string& path) const;
    // Where what `paint` draws into the viewBox at scale 1 covers (alpha above zero), as a hit
    // mask of one bit a unit; nullptr when `paint` fails.
    static std::shared_ptr<Raster> hitMask(const Rect& viewBox,
                                           const std::function<bool(cairo_t*)>& paint);
    // Draws that failed since the last clear() (benchmarks check that they drew everything).
    std::size_t failedDraws() const { return failedDraws_; }
    // Forgets every parsed document (tests; a reload of the art).
    void clear();

private:
    ArtStore() = default;
    ~ArtStore();
    RsvgHandle* handle(const std::string& path);
    // One document into `cr` as it stands; logs the first failure of each piece.
    bool render(RsvgHandle* h, cairo_t* cr, const std::string& path, const Rect& viewBox);

    struct Entry {
        RsvgHandle* handle = nullptr; // nullptr once parsed: bad art, already reported
        bool parsed = false;
        std::shared_ptr<Raster> hit;
        bool failureReported = false;
    };
    static constexpr std::size_t kKeep = 32;
    // A parsed document is used: it goes to the front of recent_, and the least recent past
    // kKeep is let go (parsed again when next drawn).
    void touch(const std::string& path);
    std::map<std::string, Entry> entries_;
    std::vector<std::string> recent_; // pieces with a document, the most recent last
    std::size_t failedDraws_ = 0;
};

} // namespace reel::render

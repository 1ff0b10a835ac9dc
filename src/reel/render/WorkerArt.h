#pragma once

#include "reel/Rect.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

typedef struct _RsvgHandle RsvgHandle;

namespace reel::render {

class Raster;

// A worker thread's own parsed art documents (the art store belongs to the game thread). Art
// that does not parse or draw gives nullptr; the game thread logs it when it draws it itself.
// Only the few documents used last are kept: a parsed document takes tens of kilobytes and
// more, a scene's art is parsed once per preparation, and parsing here costs no frame.
class WorkerArt {
public:
    WorkerArt() = default;
    ~WorkerArt();
    WorkerArt(const WorkerArt&) = delete;
    WorkerArt& operator=(const WorkerArt&) = delete;

    // The art rasterised at a scale, as the raster cache makes it.
    std::shared_ptr<Raster> raster(const std::string& path, const Rect& viewBox, double scaleX,
                                   double scaleY);
    // The art's hit mask, as ArtStore::hitRaster makes it.
    std::shared_ptr<Raster> hitMask(const std::string& path, const Rect& viewBox);

private:
    RsvgHandle* handle(const std::string& path);

    static constexpr std::size_t kKeep = 16;
    std::vector<std::pair<std::string, RsvgHandle*>> handles_; // the most recent last
};

} // namespace reel::render

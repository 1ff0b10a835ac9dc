#pragma once

#include "reel/Rect.h"

#include <map>
#include <memory>
#include <string>

typedef struct _RsvgHandle RsvgHandle;

namespace reel::render {

class Raster;

// A worker thread's own parsed art documents (the art store belongs to the game thread). Art
// that does not parse or draw gives nullptr; the game thread logs it when it draws it itself.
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

    std::map<std::string, RsvgHandle*> handles_;
};

} // namespace reel::render

#include "reel/render/StageRenderer.h"

#include "reel/Art.h"
#include "reel/render/ArtStore.h"
#include "reel/render/Raster.h"

namespace reel::render {

bool StageRenderer::artCovers(const Art& art, Point local) {
    auto raster = ArtStore::instance().hitRaster(art.path(), art.localBounds());
    return raster && raster->alphaAt(local.x, local.y) > 0;
}

} // namespace reel::render

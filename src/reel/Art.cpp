#include "reel/Art.h"

#include "reel/render/ArtStore.h"
#include "reel/render/Raster.h"

namespace reel {

bool Art::hitTestLocal(Point local, bool byShape) const {
    if (!viewBox_.contains(local)) {
        return false;
    }
    if (!byShape) {
        return true;
    }
    auto raster = render::ArtStore::instance().hitRaster(path_, viewBox_);
    return raster && raster->alphaAt(local.x, local.y) > 0;
}

} // namespace reel

/*
 * Sizes a picture by its image's pixels and hit-tests points against that box, then by shape
 * against pixel alpha.
 */
#include "reel/Picture.h"

#include <cmath>

namespace reel {

Rect Picture::localBounds() const {
    if (!image_ || image_->empty()) {
        return {};
    }
    return {0, 0, static_cast<double>(image_->width()), static_cast<double>(image_->height())};
}

bool Picture::hitTestLocal(Point local, bool byShape) const {
    if (!localBounds().contains(local)) {
        return false;
    }
    if (!byShape) {
        return true;
    }
    // contains() accepts the right and bottom edges, so x = 10 on an image 10 pixels wide must
    // clamp to column 9.
    int x = std::min(static_cast<int>(std::floor(local.x)), image_->width() - 1);
    int y = std::min(static_cast<int>(std::floor(local.y)), image_->height() - 1);
    return (image_->pixel(x, y) >> 24) != 0;
}

} // namespace reel

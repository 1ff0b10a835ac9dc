/*
 * Tests a point against the bounds first, then by shape against the drawn paths.
 */
#include "reel/Shape.h"

namespace reel {

bool Shape::hitTestLocal(Point local, bool byShape) const {
    if (!localBounds().contains(local)) {
        return false;
    }
    return !byShape || graphics_.covers(local);
}

} // namespace reel

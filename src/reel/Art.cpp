#include "reel/Art.h"

#include "reel/RenderSupport.h"
#include "reel/Stage.h"

namespace reel {

bool Art::hitTestLocal(Point local, bool byShape) const {
    if (!viewBox_.contains(local)) {
        return false;
    }
    if (!byShape) {
        return true;
    }
    // By shape the renderer decides; a stage without one goes by the viewBox.
    RenderSupport* r = stage() != nullptr ? stage()->renderSupport() : nullptr;
    return r == nullptr || r->artCovers(*this, local);
}

} // namespace reel

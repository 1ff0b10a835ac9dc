/*
 * Converts the stage point through the current target, or the target when there is none; if that
 * is no display object, stage coordinates are returned.
 */
#include "reel/PointerEvent.h"

#include "reel/DisplayObject.h"

namespace reel {

Point PointerEvent::localPoint() const {
    if (auto* o = dynamic_cast<DisplayObject*>(currentTarget() ? currentTarget() : target())) {
        return o->globalToLocal(stage_);
    }
    return stage_;
}

} // namespace reel

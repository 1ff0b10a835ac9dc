/*
 * Turns the pointer off for every descendant once the hint is attached.
 */
#include "steps/TIP.h"

namespace steps {

void TIP::attached() {
    forEachDescendant([](reel::DisplayObject& o) {
        o.setMouseEnabled(false);
        if (o.isContainer()) {
            static_cast<reel::Container&>(o).setMouseChildren(false);
        }
    });
}

} // namespace steps

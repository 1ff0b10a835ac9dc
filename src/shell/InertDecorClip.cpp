/*
 * Turns off pointer input for the clip and everything below it when frame 1 runs.
 */
#include "shell/InertDecorClip.h"

namespace shell {

void InertDecorClip::attached() {
    addFrameScript(0, [this] {
        setMouseEnabled(false);
        setMouseChildren(false);
        forEachDescendant([](reel::DisplayObject& o) { o.setMouseEnabled(false); });
    });
}

} // namespace shell

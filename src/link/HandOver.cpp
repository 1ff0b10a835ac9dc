/*
 * Stateless steps for passing a timeline on: a caller first advances the host, then, if told the
 * component is gone, may let it play on.
 */
#include "link/HandOver.h"

#include "link/IStop.h"
#include "reel/Clip.h"

namespace links {

// The step is clamped: on frame 10 of 10 the host stays on 10. Presence is read after the move,
// since the frame change may take the component away.
bool HandOver::advance(reel::Clip& host, const reel::DisplayObject& component) {
    host.gotoAndStop(host.currentFrame() + 1 > host.totalFrames() ? host.totalFrames()
                                                                  : host.currentFrame() + 1);
    return component.onStage();
}

void HandOver::playOnUnlessHeld(reel::Clip& host) {
    if (host.currentFrame() < host.totalFrames() && !holdsStop(host)) {
        host.play();
    }
}

bool HandOver::holdsStop(const reel::Container& host) {
    for (const auto& child : host.children()) {
        if (dynamic_cast<const IStop*>(child.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

} // namespace links

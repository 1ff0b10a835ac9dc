/*
 * Makes a clip into an unseen clickable area that logs its clicks. The constructor adds both
 * listeners, attached() sets the look and mouse behaviour, and the clip's own removal from the
 * stage takes the listeners off again.
 */
#include "link/AlphaMC.h"

#include "platform/Log.h"
#include "reel/PointerEvent.h"

namespace links {

AlphaMC::AlphaMC() {
    addEventListener(reel::PointerEvent::CLICK, reel::Listener::of(this, &AlphaMC::onClick));
    addEventListener(reel::Event::REMOVED_FROM_STAGE,
                     reel::Listener::of(this, &AlphaMC::onRemoved));
}

AlphaMC::~AlphaMC() {
    removeAllListeners();
}

void AlphaMC::attached() {
    setAlpha(0);
    setButtonMode(true);
    setMouseChildren(false);
}

void AlphaMC::onClick(reel::Event& /*e*/) {
    platform::Log::line("AlphaMC's click:", name());
}

void AlphaMC::onRemoved(reel::Event& e) {
    // A removal event from another target, such as a child, must not strip this clip's listeners.
    if (e.target() != this) {
        return;
    }
    removeEventListener(reel::PointerEvent::CLICK, reel::Listener::of(this, &AlphaMC::onClick));
    removeEventListener(reel::Event::REMOVED_FROM_STAGE,
                        reel::Listener::of(this, &AlphaMC::onRemoved));
}

} // namespace links

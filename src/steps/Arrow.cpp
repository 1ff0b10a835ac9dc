/*
 * Pauses the host clip when the arrow is placed in it and lets it run on at a press. The parent is
 * looked up at each event, and one that is not a clip is left alone.
 */
#include "steps/Arrow.h"

#include "framework/Message.h"
#include "framework/MessageBus.h"
#include "reel/PointerEvent.h"

namespace steps {

Arrow::Arrow() {
    addEventListener(reel::Event::ADDED, reel::Listener::of(this, &Arrow::onAdded));
    addEventListener(reel::PointerEvent::DOWN, reel::Listener::of(this, &Arrow::onPress));
}

Arrow::~Arrow() {
    removeAllListeners();
}

void Arrow::attached() {
    setButtonMode(true);
}

void Arrow::onAdded(reel::Event& e) {
    // Only the arrow's own placement may stop the host, not an ADDED event aimed at another
    // object.
    if (e.target() != this) {
        return;
    }
    if (auto* p = parent(); p != nullptr && p->isClip()) {
        static_cast<reel::Clip*>(p)->stop();
    }
}

void Arrow::onPress(reel::Event& /*e*/) {
    // The message and the event go out before the host plays, so their listeners run while it
    // still stands.
    framework::MessageBus::instance().send(framework::Message::PROGRESS_STEP, {}, "add");
    dispatchEvent(NEXT_FRAME);
    if (auto* p = parent(); p != nullptr && p->isClip()) {
        static_cast<reel::Clip*>(p)->play();
    }
}

} // namespace steps

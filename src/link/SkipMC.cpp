/*
 * Turns a click on a fully transparent area into a NEXT_GAME message on the shared bus; children
 * are shut out of mouse handling.
 */
#include "link/SkipMC.h"

#include "framework/MessageBus.h"
#include "reel/PointerEvent.h"

namespace links {

SkipMC::SkipMC() {
    addEventListener(reel::PointerEvent::CLICK, reel::Listener::of(this, &SkipMC::onTap));
}

SkipMC::~SkipMC() = default;

void SkipMC::attached() {
    setAlpha(0); // transparent, but it takes the tap
    setButtonMode(true);
    setMouseChildren(false);
}

void SkipMC::onTap(reel::Event& /*e*/) {
    framework::MessageBus::instance().send(framework::Message::NEXT_GAME);
}

} // namespace links

/*
 * Listens to its own click from construction, writes its label and stops once attached, and turns
 * a click into a message on the bus.
 */
#include "steps/ReplayBtn.h"

#include "framework/Message.h"
#include "framework/MessageBus.h"
#include "reel/PointerEvent.h"
#include "steps/ButtonLabel.h"

namespace steps {

ReplayBtn::ReplayBtn() {
    addEventListener(reel::PointerEvent::CLICK, reel::Listener::of(this, &ReplayBtn::onClick));
}

ReplayBtn::~ReplayBtn() {
    // The click listener is bound to this object and goes with it.
    removeAllListeners();
}

void ReplayBtn::attached() {
    setButtonMode(true);
    ButtonLabel::write(*this, "IDS_TR_REPLAY");
    stop();
}

void ReplayBtn::onClick(reel::Event& /*e*/) {
    framework::MessageBus::instance().send(framework::Message::NEXT_GAME, 0);
}

} // namespace steps

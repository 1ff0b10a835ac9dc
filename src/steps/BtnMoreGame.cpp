/*
 * Turns a click into a message on the bus, so the button needs no link to whoever opens the games
 * wall. Its label is written once on attachment, and the clip then rests on its current frame.
 */
#include "steps/BtnMoreGame.h"

#include "framework/Message.h"
#include "framework/MessageBus.h"
#include "reel/PointerEvent.h"
#include "steps/ButtonLabel.h"

namespace steps {

BtnMoreGame::BtnMoreGame() {
    addEventListener(reel::PointerEvent::CLICK, reel::Listener::of(this, &BtnMoreGame::onClick));
}

BtnMoreGame::~BtnMoreGame() {
    removeAllListeners();
}

void BtnMoreGame::attached() {
    setButtonMode(true);
    ButtonLabel::write(*this, "IDS_TR_MORE_GAMES");
    stop();
}

void BtnMoreGame::onClick(reel::Event& /*e*/) {
    framework::MessageBus::instance().send(framework::Message::MORE_GAME);
}

} // namespace steps

/*
 * Holds the host on its frame until a tap, then moves it on through HandOver and lets it play if
 * nothing on the new frame holds it. placed() starts listening, left() and dispose() end it, and
 * listening_ tells gesture() which of the two applies.
 */
#include "link/ClickContinePlayerMC.h"

#include "link/HandOver.h"
#include "reel/PointerEvent.h"
#include "steps/MusicController.h"

namespace links {

ClickContinePlayerMC::~ClickContinePlayerMC() {
    dispose();
}

void ClickContinePlayerMC::attached() {
    Component::attached();
    setMouseEnabled(true);
    setButtonMode(true);
}

void ClickContinePlayerMC::placed() {
    if (auto* h = host()) {
        h->stop();
    }
    addEventListener(reel::PointerEvent::CLICK,
                     reel::Listener::of(this, &ClickContinePlayerMC::onClick));
    listening_ = true;
}

void ClickContinePlayerMC::left() {
    dispose();
}

void ClickContinePlayerMC::dispose() {
    removeEventListener(reel::PointerEvent::CLICK,
                        reel::Listener::of(this, &ClickContinePlayerMC::onClick));
    listening_ = false;
}

void ClickContinePlayerMC::onClick(reel::Event& /*e*/) {
    // Moving the host can take this component off its frame, so the host is kept by a shared
    // reference and nothing after the move reads a member.
    auto host = hostRef();
    if (!host) {
        return;
    }
    HandOver::advance(*host, *this);
    bool held = HandOver::holdsStop(*host);
    steps::MusicController::getInstance().play("Tan", 1);
    if (!held) {
        host->play();
    }
}

std::optional<framework::Gesture> ClickContinePlayerMC::gesture() const {
    if (!listening_ || !onStage()) {
        return std::nullopt;
    }
    reel::Rect b = bounds(nullptr);
    // An area without size has no point to tap, so no gesture is offered.
    if (b.isEmpty()) {
        return std::nullopt;
    }
    return framework::Gesture::tap({b.x + b.width / 2, b.y + b.height / 2});
}

} // namespace links

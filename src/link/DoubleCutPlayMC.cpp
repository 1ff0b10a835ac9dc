/*
 * Runs a trace over the component's own segments while the host stands still. placed() builds and
 * arms the helper; when the trace completes, traced() releases the hand and asks HandOver whether
 * to arm another trace or let the host go on. `waiting_` is true only while a trace is armed, and
 * gesture() offers its points only then.
 */
#include "link/DoubleCutPlayMC.h"

#include "framework/PointerCarrier.h"
#include "link/HandOver.h"
#include "reel/Stage.h"

namespace links {

DoubleCutPlayMC::~DoubleCutPlayMC() = default;

void DoubleCutPlayMC::attached() {
    Component::attached();
    setAlpha(1);
    setMouseEnabled(true);
    setMouseChildren(true);
}

void DoubleCutPlayMC::placed() {
    if (auto* h = host()) {
        h->stop();
    }
    helper_ = std::make_unique<DoubleCutMoveHelp>();
    helper_->setIsDoubleLine(true);
    helper_->setHandName("hands");
    waiting_ = true;
    helper_->setData(*this, [this] { traced(); });
}

void DoubleCutPlayMC::left() {
    waiting_ = false;
    if (helper_) {
        helper_->dispose();
    }
}

void DoubleCutPlayMC::dispose() {
    left();
}

void DoubleCutPlayMC::traced() {
    waiting_ = false;
    if (auto* s = stage()) {
        s->setPointerVisible(true);
    }
    // The helper is disposed and armed again rather than replaced, because this function is called
    // from inside its finishHandler().
    helper_->dispose();
    framework::PointerCarrier::instance().detach();
    auto host = hostRef();
    if (!host) {
        return;
    }
    if (HandOver::advance(*host, *this)) {
        helper_->setIsDoubleLine(false);
        waiting_ = true;
        helper_->setData(*this, [this] { traced(); });
    } else {
        HandOver::playOnUnlessHeld(*host);
    }
}

std::optional<framework::Gesture> DoubleCutPlayMC::gesture() const {
    if (!waiting_ || !helper_ || !onStage()) {
        return std::nullopt;
    }
    auto points = helper_->tracePoints();
    if (points.empty()) {
        return std::nullopt;
    }
    return framework::Gesture::trace(std::move(points));
}

} // namespace links

/*
 * Stops the host until a trace over the component's segments is done. placed() prepares the helper
 * and arm() gives it the hand, the sound and a callback; the helper then follows the pointer and
 * calls traced(). That either arms the helper again or lets the host play on. waiting_ is true
 * only between arm() and the end of the trace, and gesture() depends on it.
 */
#include "link/ArrowCutPlayMoveMC.h"

#include "framework/PointerCarrier.h"
#include "link/HandOver.h"
#include "link/SyUtils.h"
#include "platform/Log.h"

namespace links {

ArrowCutPlayMoveMC::~ArrowCutPlayMoveMC() = default;

void ArrowCutPlayMoveMC::attached() {
    Component::attached();
    // The segments inside are what the pointer must find; they are made transparent themselves.
    setAlpha(1);
    setMouseEnabled(true);
    setMouseChildren(true);
}

void ArrowCutPlayMoveMC::placed() {
    Params params = SyUtils::get_param_by_name(name());
    // Returns before the host is stopped, so the host keeps running and no trace is armed.
    if (params.has("die")) {
        platform::Log::line(dieLine());
        setVisible(false);
        return;
    }
    if (auto* h = host()) {
        h->stop();
    }
    if (helper_ && replacesHelper()) {
        helper_->dispose(true);
        helper_.reset();
    }
    if (!helper_) {
        helper_ = std::make_unique<DoubleCutMoveHelp>();
    }
    helper_->setIsDoubleLine(false);
    helper_->setLockDir(true);
    arm();
}

void ArrowCutPlayMoveMC::arm() {
    auto* h = host();
    if (h == nullptr || !helper_) {
        return;
    }
    Params params = SyUtils::get_param_by_name(name());
    std::string hand;
    std::string sound;
    // The host's children give the defaults, with `hands` preferred to `knif`, and name keys
    // override them. A host with only `knif` and a key s of \"X\" gets the knife with sound X
    // instead of QIE.
    if (h->childByName("hands")) {
        hand = "hands";
    } else if (h->childByName("knif")) {
        hand = "knif";
        sound = "QIE";
    }
    if (const Value* v = params.first({"sound", "s"})) {
        sound = v->text();
    }
    if (params.has("hands")) {
        hand = params.text("hands");
    }
    helper_->setHandName(hand);
    helper_->setSoundName(sound);
    waiting_ = true;
    helper_->setData(*this, [this] { traced(); });
}

void ArrowCutPlayMoveMC::traced() {
    waiting_ = false;
    framework::PointerCarrier::instance().detach();
    auto host = hostRef();
    // The helper is released but not destroyed, since arm() below may need it again.
    helper_->removeHandler();
    helper_->dispose();
    if (!host) {
        return;
    }
    // True means the component stays for another trace; otherwise its part is over and the host
    // may go on.
    if (HandOver::advance(*host, *this)) {
        arm();
    } else {
        HandOver::playOnUnlessHeld(*host);
    }
}

void ArrowCutPlayMoveMC::dispose() {
    waiting_ = false;
    if (helper_) {
        // helper_ stays set after this, so gesture() relies on waiting_ being false.
        helper_->dispose(true);
    }
}

std::optional<framework::Gesture> ArrowCutPlayMoveMC::gesture() const {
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

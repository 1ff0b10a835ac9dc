/*
 * Reads its settings from the component's name and makes the host's hand start or stop following
 * the pointer. If the hand or stage cannot be found, set-up ends early, with one later retry when
 * there is a stage. `stage_` is kept for taking the listeners off and cancelling the retry, and
 * `listening_` records that set-up got as far as changing the hand or pointer, so leave() undoes
 * that only once.
 */
#include "link/DragMC.h"

#include "link/SyUtils.h"
#include "platform/Log.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"

namespace links {

DragMC::~DragMC() {
    dispose();
}

void DragMC::placed() {
    setUp(false);
}

void DragMC::left() {
    leave();
}

// `retry` is true on the second attempt, which keeps a hand that is still absent from being looked
// for endlessly.
void DragMC::setUp(bool retry) {
    params_ = SyUtils::get_param_by_name(name());
    if (!params_.has("hands")) {
        platform::Log::line("DragMC the hands param is not exist");
        return;
    }
    if (!params_.has("drag")) {
        platform::Log::line("DragMC the drag param is not exist");
        return;
    }
    std::string drag = params_.text("drag");
    if (drag != "start" && drag != "stop") {
        platform::Log::line("DragMC the drag val is not start or stop");
        return;
    }
    reel::Clip* h = host();
    reel::Stage* stage = this->stage();
    hand_ = h != nullptr ? h->childByName(params_.text("hands")) : nullptr;
    if (!hand_ || stage == nullptr) {
        platform::Log::line("DragMC the mc is not exist:", params_.text("hands"));
        if (!retry && stage != nullptr) {
            retry_ = stage->scheduler().delay(200, [this] {
                // The handle is cleared first, since the delay has fired and dispose() must not
                // cancel it any more.
                retry_ = 0;
                if (onStage()) {
                    setUp(true);
                }
            });
            // dispose() needs the stage to reach the scheduler, even though the set-up did not
            // finish.
            stage_ = stage->self();
        }
        return;
    }
    stage_ = stage->self();
    bool mouse = params_.truthy("mouse");
    if (drag == "start") {
        stage->startFollow(hand_);
        if (mouse) {
            stage->setPointerVisible(false);
        }
    } else {
        if (hand_) {
            stage->stopFollow(*hand_);
        }
        if (mouse) {
            stage->setPointerVisible(true);
        }
    }
    listening_ = true;
    // The hand lies under the pointer while it follows, so it must not take the pointer events
    // meant for what is beneath it.
    hand_->setMouseEnabled(false);
    if (hand_->isContainer()) {
        static_cast<reel::Container&>(*hand_).setMouseChildren(false);
    }
    // Only the presence of `chg` or `change` counts, not its value. The hand rests on frame 1, and
    // onPress() and onRelease() switch it between frames 2 and 1.
    if (hand_->isClip() && static_cast<reel::Clip&>(*hand_).totalFrames() == 2 &&
        (params_.has("chg") || params_.has("change"))) {
        static_cast<reel::Clip&>(*hand_).gotoAndStop(1);
        stage->addEventListener(reel::PointerEvent::DOWN,
                                reel::Listener::of(this, &DragMC::onPress));
        stage->addEventListener(reel::PointerEvent::UP,
                                reel::Listener::of(this, &DragMC::onRelease));
    }
}

void DragMC::onPress(reel::Event& /*e*/) {
    if (hand_ && hand_->isClip()) {
        static_cast<reel::Clip&>(*hand_).gotoAndStop(2);
    }
}

void DragMC::onRelease(reel::Event& /*e*/) {
    if (hand_ && hand_->isClip()) {
        static_cast<reel::Clip&>(*hand_).gotoAndStop(1);
    }
}

void DragMC::leave() {
    auto stage = std::static_pointer_cast<reel::Stage>(stage_.lock());
    if (listening_) {
        listening_ = false;
        // For `autoStop` being present is enough, while `mouse` must have a true value. Without
        // `autoStop` the hand goes on following after this component has left.
        if (stage && params_.has("autoStop") && hand_) {
            stage->stopFollow(*hand_);
        }
        if (stage && params_.truthy("mouse")) {
            stage->setPointerVisible(true);
        }
    }
    // Outside the `listening_` check, so the listeners are taken off whatever state the set-up
    // reached.
    if (stage) {
        stage->removeEventListener(reel::PointerEvent::DOWN,
                                   reel::Listener::of(this, &DragMC::onPress));
        stage->removeEventListener(reel::PointerEvent::UP,
                                   reel::Listener::of(this, &DragMC::onRelease));
    }
}

void DragMC::dispose() {
    leave();
    if (retry_ != 0) {
        if (auto stage = std::static_pointer_cast<reel::Stage>(stage_.lock())) {
            stage->scheduler().cancel(retry_);
        }
        retry_ = 0;
    }
}

} // namespace links

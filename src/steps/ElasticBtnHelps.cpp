/*
 * Springs a button between its noted scale and a larger one. Pointer events start a tween, a
 * repeating tick on the stage's scheduler advances it, and the tick cancels itself at the end.
 * Button and stage are held weakly, so the effect keeps neither alive. The tick captures this
 * object, so destruction has to cancel it.
 */
#include "steps/ElasticBtnHelps.h"

#include "reel/DisplayObject.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"
#include "reel/Tween.h"

namespace steps {

ElasticBtnHelps::~ElasticBtnHelps() {
    dispose();
}

void ElasticBtnHelps::setData(const std::shared_ptr<reel::DisplayObject>& button) {
    // Lets go of the previous button first, so the helper can be moved to another one; a null
    // button just leaves it detached.
    dispose();
    if (!button) {
        return;
    }
    button_ = button;
    // These scales are the base for both directions. Calling this while the button is enlarged
    // would make the enlarged size the new base.
    scaleX_ = button->scaleX();
    scaleY_ = button->scaleY();
    button->addEventListener(reel::PointerEvent::ROLL_OVER,
                             reel::Listener::of(this, &ElasticBtnHelps::onOver));
    button->addEventListener(reel::PointerEvent::ROLL_OUT,
                             reel::Listener::of(this, &ElasticBtnHelps::onOut));
}

void ElasticBtnHelps::dispose() {
    stopTween();
    if (auto button = button_.lock()) {
        button->removeEventListener(reel::PointerEvent::ROLL_OVER,
                                    reel::Listener::of(this, &ElasticBtnHelps::onOver));
        button->removeEventListener(reel::PointerEvent::ROLL_OUT,
                                    reel::Listener::of(this, &ElasticBtnHelps::onOut));
    }
    button_.reset();
}

void ElasticBtnHelps::onOver(reel::Event& /*e*/) {
    tweenTo(kGrow);
}

void ElasticBtnHelps::onOut(reel::Event& /*e*/) {
    tweenTo(1);
}

// Starts from the scale shown now, so turning back in mid-spring does not jump. The goal comes
// from the base scale, so hovers do not add up: a base of 0.8 grows to 0.88 and returns to 0.8.
void ElasticBtnHelps::tweenTo(double factor) {
    auto button = button_.lock();
    if (!button || button->stage() == nullptr) {
        return;
    }
    stopTween();
    auto* stage = button->stage();
    stage_ = stage->self();
    fromX_ = button->scaleX();
    fromY_ = button->scaleY();
    toX_ = scaleX_ * factor;
    toY_ = scaleY_ * factor;
    start_ = stage->now();
    tween_ = stage->scheduler().interval(reel::Stage::kTickMs, [this] { step(); });
}

void ElasticBtnHelps::step() {
    auto button = button_.lock();
    auto stage = std::static_pointer_cast<reel::Stage>(stage_.lock());
    if (!button || !stage) {
        stopTween();
        return;
    }
    double t = (stage->now() - start_) / kDurationMs;
    // Time is capped at 1 so that a late tick ends on the goal. The elastic ease overshoots on the
    // way, so the scale may briefly pass it.
    double e = reel::Tween::ease(reel::Tween::Ease::ElasticOut, t >= 1 ? 1 : t);
    button->setScaleX(fromX_ + (toX_ - fromX_) * e);
    button->setScaleY(fromY_ + (toY_ - fromY_) * e);
    if (t >= 1) {
        stopTween();
    }
}

// The handle belongs to the stage that issued it, so it is cancelled there even if the button has
// moved since. If that stage is gone, only the handle is cleared.
void ElasticBtnHelps::stopTween() {
    if (tween_ != 0) {
        if (auto stage = std::static_pointer_cast<reel::Stage>(stage_.lock())) {
            stage->scheduler().cancel(tween_);
        }
        tween_ = 0;
    }
}

} // namespace steps

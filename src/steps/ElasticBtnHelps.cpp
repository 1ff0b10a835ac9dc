#include "steps/ElasticBtnHelps.h"

#include "reel/DisplayObject.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"

namespace steps {

ElasticBtnHelps::~ElasticBtnHelps() {
    dispose();
}

void ElasticBtnHelps::setData(const std::shared_ptr<reel::DisplayObject>& button) {
    dispose();
    if (!button) {
        return;
    }
    button_ = button;
    scaleX_ = button->scaleX();
    scaleY_ = button->scaleY();
    button->addEventListener(reel::PointerEvent::ROLL_OVER,
                             reel::Listener::of(this, &ElasticBtnHelps::onOver));
    button->addEventListener(reel::PointerEvent::ROLL_OUT,
                             reel::Listener::of(this, &ElasticBtnHelps::onOut));
}

void ElasticBtnHelps::dispose() {
    tween_.reset();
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

void ElasticBtnHelps::tweenTo(double factor) {
    auto button = button_.lock();
    if (!button || button->stage() == nullptr) {
        return;
    }
    tween_.reset();
    double fromX = button->scaleX(), fromY = button->scaleY();
    double toX = scaleX_ * factor, toY = scaleY_ * factor;
    std::weak_ptr<reel::DisplayObject> weak = button;
    tween_ = std::make_unique<reel::Tween>(button->stage()->scheduler(), 0, 1, kDurationMs,
                                           reel::Tween::Ease::ElasticOut,
                                           [weak, fromX, fromY, toX, toY](double t) {
                                               if (auto b = weak.lock()) {
                                                   b->setScaleX(fromX + (toX - fromX) * t);
                                                   b->setScaleY(fromY + (toY - fromY) * t);
                                               }
                                           });
}

} // namespace steps

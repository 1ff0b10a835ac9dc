/*
 * Each frame a damped follower chases the watched clip's x, and its speed becomes the clip's tilt;
 * the weak pointer lets the clip die while it is still being watched.
 */
#include "steps/ShakeHelp.h"

#include "reel/DisplayObject.h"
#include "steps/MathUtils.h"

#include <cmath>

namespace steps {

ShakeHelp& ShakeHelp::getInstance() {
    static ShakeHelp instance;
    return instance;
}

void ShakeHelp::setShakeData(const std::shared_ptr<reel::DisplayObject>& clip) {
    dispose();
    if (!clip) {
        return;
    }
    clip_ = clip;
    rest_ = clip->x();
    clip->addEventListener(reel::Event::ENTER_FRAME, reel::Listener::of(this, &ShakeHelp::onFrame));
}

void ShakeHelp::stop() {
    unwatch();
    clip_.reset();
}

void ShakeHelp::dispose() {
    if (auto clip = clip_.lock()) {
        clip->setRotation(0);
    }
    stop();
}

void ShakeHelp::unwatch() {
    if (auto clip = clip_.lock()) {
        clip->removeEventListener(reel::Event::ENTER_FRAME,
                                  reel::Listener::of(this, &ShakeHelp::onFrame));
    }
}

void ShakeHelp::onFrame(reel::Event& /*e*/) {
    auto clip = clip_.lock();
    if (!clip) {
        return;
    }
    velocity_ = (clip->x() - rest_) * kFollow + velocity_ * kDamping;
    if (!std::isfinite(velocity_)) {
        velocity_ = 0;
    }
    rest_ += velocity_;
    // At speed 0 atan2 gives 90 degrees, so the sum is 360, upright. At speed 35 it gives 135, so
    // the clip stands at 405, a 45 degree tilt.
    clip->setRotation(270 + MathUtils::deg(std::atan2(35.0, -velocity_)));
}

} // namespace steps

/*
 * Turns pointer strokes over the child mc into progress of the component's own timeline. onStart()
 * opens a stroke and adds the listeners for onStep() and onEnd(); steps in the right direction
 * raise the goal frame end_ and start the timeline, and onFrame() stops it when the current frame
 * equals that goal. On the last frame finish() removes the listeners and hands over, and placed()
 * arms the component again if the host moved on.
 */
#include "link/ShowProgressArrowCut.h"

#include "link/HandOver.h"
#include "link/SyUtils.h"
#include "platform/Log.h"
#include "reel/PointerEvent.h"
#include "steps/MusicController.h"

#include <algorithm>
#include <cmath>

namespace links {

namespace {
reel::Listener of(ShowProgressArrowCut* self, void (ShowProgressArrowCut::*m)(reel::Event&)) {
    return reel::Listener::of(self, m);
}
} // namespace

ShowProgressArrowCut::~ShowProgressArrowCut() {
    unlisten();
}

void ShowProgressArrowCut::attached() {
    Component::attached();
    // Its own timeline is the progress the player sees.
    setAlpha(1);
    setMouseEnabled(true);
    // Strokes are heard on the child mc, so the children must be open to the mouse.
    setMouseChildren(true);
}

reel::DisplayObject* ShowProgressArrowCut::area() const {
    auto mc = childByName("mc");
    return mc.get();
}

// Without skip a step is worth at most one frame: a movement of 20 gives 0, 21 gives 1. With skip
// each hundredth of the height is a frame, rounded down: at height 400 a movement of 30 gives 30 /
// 4 = 7.5, so 7, and a movement of 100 gives 25, capped to 20.
int ShowProgressArrowCut::framesFor(double movement, bool skip, double height) {
    if (!std::isfinite(movement)) {
        return 0;
    }
    if (!skip) {
        return movement > kThreshold ? 1 : 0;
    }
    // Written as !(height > 0) so that a height that is not a number is refused too.
    if (movement <= 0 || !(height > 0) || !std::isfinite(height)) {
        return 0;
    }
    double frames = movement / (height / 100);
    // The cap is tested before the cast because converting a double too large for int is
    // undefined.
    return frames >= kFrameCap ? kFrameCap : static_cast<int>(frames);
}

void ShowProgressArrowCut::placed() {
    setButtonMode(true);
    auto* mc = area();
    if (mc != nullptr) {
        // Made transparent instead of invisible, since the area still has to receive the strokes.
        mc->setAlpha(0);
    }
    gotoAndStop(1);
    end_ = 0;
    if (auto* h = host()) {
        h->stop();
    }
    params_ = SyUtils::get_param_by_mc_name(*this);
    if (mc == nullptr) {
        platform::Log::line("ShowProgressArrowCut ", name(), " has no stroke area mc");
        return;
    }
    if (!(height() > 0) && params_.has("skip")) {
        platform::Log::line("ShowProgressArrowCut ", name(), " has no height; strokes do nothing");
    }
    mc->addEventListener(params_.has("down") ? reel::PointerEvent::DOWN
                                             : reel::PointerEvent::ROLL_OVER,
                         of(this, &ShowProgressArrowCut::onStart));
    armed_ = true;
}

// Measures in the area's own coordinates, the units in which kThreshold is applied. Without an
// area or a pointer event the answer is 0.
double ShowProgressArrowCut::areaY(const reel::Event& e) const {
    auto* mc = area();
    auto* pe = dynamic_cast<const reel::PointerEvent*>(&e);
    return mc != nullptr && pe != nullptr ? mc->globalToLocal(pe->stagePoint()).y : 0;
}

void ShowProgressArrowCut::onStart(reel::Event& e) {
    double y = areaY(e);
    if (y < 0 || !std::isfinite(y)) {
        return;
    }
    last_ = std::floor(y);
    platform::Log::line("down_start_y", last_);
    auto* mc = area();
    mc->addEventListener(reel::PointerEvent::MOVE, of(this, &ShowProgressArrowCut::onStep));
    mc->addEventListener(reel::PointerEvent::ROLL_OUT, of(this, &ShowProgressArrowCut::onEnd));
    mc->addEventListener(reel::PointerEvent::UP, of(this, &ShowProgressArrowCut::onEnd));
}

void ShowProgressArrowCut::onStep(reel::Event& e) {
    double y = areaY(e);
    // Movement along the asked direction is positive: with dir 0, going from 100 to 130 gives 30;
    // with another dir it gives -30, which advances nothing.
    double movement = params_.toInt("dir", 1) == 0 ? y - last_ : last_ - y;
    int frames = framesFor(movement, params_.has("skip"), height());
    // Updated even when the step earned no frame, so small movements do not add up: without skip,
    // two steps of 15 advance nothing while one of 30 advances a frame.
    last_ = y;
    if (frames == 0) {
        return;
    }
    // Steps made while the timeline is still playing push the goal further, up to the last frame.
    end_ = std::min(end_ + frames, totalFrames());
    if (!watching_) {
        watching_ = true;
        addEventListener(reel::Event::ENTER_FRAME, of(this, &ShowProgressArrowCut::onFrame));
        play();
    }
}

void ShowProgressArrowCut::onFrame(reel::Event& /*e*/) {
    if (currentFrame() == end_) {
        watching_ = false;
        removeEventListener(reel::Event::ENTER_FRAME, of(this, &ShowProgressArrowCut::onFrame));
        stop();
    }
    // When the goal is the last frame both blocks run: the one above stops the timeline, this one
    // hands over.
    if (currentFrame() == totalFrames()) {
        watching_ = false;
        removeEventListener(reel::Event::ENTER_FRAME, of(this, &ShowProgressArrowCut::onFrame));
        finish();
    }
}

void ShowProgressArrowCut::onEnd(reel::Event& /*e*/) {
    endStroke();
}

void ShowProgressArrowCut::endStroke() {
    if (auto* mc = area()) {
        mc->removeEventListener(reel::PointerEvent::MOVE, of(this, &ShowProgressArrowCut::onStep));
        mc->removeEventListener(reel::PointerEvent::ROLL_OUT,
                                of(this, &ShowProgressArrowCut::onEnd));
        mc->removeEventListener(reel::PointerEvent::UP, of(this, &ShowProgressArrowCut::onEnd));
    }
    // The rewind belongs to each call, including those from unlisten() and finish(), not just to a
    // lifted pointer.
    if (params_.has("resume")) {
        gotoAndStop(1);
    }
}

void ShowProgressArrowCut::unlisten() {
    endStroke();
    // Both possible start events are removed, so it does not matter which one the down key
    // selected.
    if (auto* mc = area()) {
        mc->removeEventListener(reel::PointerEvent::DOWN, of(this, &ShowProgressArrowCut::onStart));
        mc->removeEventListener(reel::PointerEvent::ROLL_OVER,
                                of(this, &ShowProgressArrowCut::onStart));
    }
    removeEventListener(reel::Event::ENTER_FRAME, of(this, &ShowProgressArrowCut::onFrame));
    watching_ = false;
    armed_ = false;
}

void ShowProgressArrowCut::finish() {
    endStroke();
    if (params_.has("sound")) {
        steps::MusicController::getInstance().play(params_.text("sound"), 1);
    }
    // Must come before the hand-over, because placed() registers the start listener anew and
    // resets the timeline and end_ for the next round.
    unlisten();
    auto host = hostRef();
    if (!host) {
        return;
    }
    if (HandOver::advance(*host, *this)) {
        placed();
    } else {
        HandOver::playOnUnlessHeld(*host);
    }
}

void ShowProgressArrowCut::left() {
    unlisten();
}

void ShowProgressArrowCut::dispose() {
    unlisten();
}

std::optional<framework::Gesture> ShowProgressArrowCut::gesture() const {
    auto* mc = area();
    if (!armed_ || mc == nullptr || !onStage()) {
        return std::nullopt;
    }
    reel::Rect b = mc->bounds(nullptr);
    if (b.isEmpty()) {
        return std::nullopt;
    }
    // One stroke down the middle of the area in the asked direction, in steps over the
    // threshold (in the area's own units).
    reel::Rect local = mc->bounds(mc);
    // Dividing by a little more than the threshold keeps each step above it: a height of 200 gives
    // 200 / 25 = 8 steps over the 198 units between the two insets, 24.75 each.
    int steps = std::max(2, static_cast<int>(local.height / (kThreshold + 5)));
    bool down = params_.toInt("dir", 1) == 0;
    std::vector<reel::Point> points;
    double x = local.x + local.width / 2;
    for (int i = 0; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        double y = down ? local.y + 1 + t * (local.height - 2)
                        : local.bottom() - 1 - t * (local.height - 2);
        points.push_back(mc->localToGlobal({x, y}));
    }
    return framework::Gesture::trace(std::move(points));
}

} // namespace links

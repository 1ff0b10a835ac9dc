/*
 * Turns a downward stroke on the child mc into a cut. The tool arms itself when first added; a
 * press then starts the stroke, moves pick the frame shown, and release or roll-out judges the
 * distance. Success disarms the tool, reports the step and plays the animation on; a short stroke
 * returns to frame 1 and leaves the tool armed. Listeners for the stroke itself sit on mc only
 * while it lasts.
 */
#include "steps/ArrowCut.h"

#include "framework/Message.h"
#include "framework/MessageBus.h"
#include "platform/Log.h"
#include "platform/Mixer.h"
#include "platform/Services.h"
#include "reel/PointerEvent.h"

#include <algorithm>
#include <cmath>

namespace steps {

namespace {
// Adding and removing both build the listener from the same object and method, which is what lets
// a removal match the earlier addition.
reel::Listener listener(ArrowCut* self, void (ArrowCut::*m)(reel::Event&)) {
    return reel::Listener::of(self, m);
}
} // namespace

ArrowCut::ArrowCut() {
    addEventListener(reel::Event::ADDED, listener(this, &ArrowCut::onAdded));
}

ArrowCut::~ArrowCut() {
    listenStroke(false);
    // The listeners on mc point to this tool, so they are taken off in case mc outlives it.
    if (auto* mc = stroke()) {
        mc->removeEventListener(reel::PointerEvent::DOWN, listener(this, &ArrowCut::onPress));
    }
    removeAllListeners();
}

// The pointer is not owning: it holds only while mc remains a child, so callers fetch it anew
// instead of keeping it.
reel::Container* ArrowCut::stroke() const {
    auto mc = childByName("mc");
    return mc && mc->isContainer() ? static_cast<reel::Container*>(mc.get()) : nullptr;
}

// Depth 56 gives 560 / 112 = frame 5, and depth 90 gives 8.04, cut to frame 8. The limits are
// tested before the cast because converting a double too large for int is undefined; NaN and
// infinity give frame 1.
int ArrowCut::frameForDepth(double y, int frames) {
    double f = 10 * y / kUnitsPerTenFrames;
    if (!std::isfinite(f) || f < 1) {
        return 1;
    }
    return f >= frames ? std::max(1, frames) : static_cast<int>(f);
}

void ArrowCut::onAdded(reel::Event& e) {
    // Runs structInit() for the first placement only. After a removal has disarmed the tool,
    // placing it again does not arm it; that takes a direct call of structInit().
    if (e.target() != this || initialised_) {
        return;
    }
    initialised_ = true;
    structInit();
}

void ArrowCut::structInit() {
    startY_ = lastY_ = 0;
    setButtonMode(true);
    gotoAndStop(1);
    if (auto* p = parent(); p != nullptr && p->isClip()) {
        // The host waits here until playOn() starts it, unless an amc child plays in its place.
        static_cast<reel::Clip*>(p)->stop();
    }
    listenStroke(false);
    stroking_ = false;
    if (auto* mc = stroke()) {
        mc->addEventListener(reel::PointerEvent::DOWN, listener(this, &ArrowCut::onPress));
    }
    addEventListener(reel::Event::REMOVED_FROM_STAGE, listener(this, &ArrowCut::onRemoved));
    armed_ = true;
}

void ArrowCut::cutWithMusic(const std::string& musicName) {
    musicName_ = musicName;
}

void ArrowCut::listenStroke(bool on) {
    auto* mc = stroke();
    if (mc == nullptr) {
        return;
    }
    if (on) {
        mc->addEventListener(reel::PointerEvent::MOVE, listener(this, &ArrowCut::onMove));
        mc->addEventListener(reel::PointerEvent::ROLL_OUT, listener(this, &ArrowCut::onEnd));
        mc->addEventListener(reel::PointerEvent::UP, listener(this, &ArrowCut::onEnd));
    } else {
        mc->removeEventListener(reel::PointerEvent::MOVE, listener(this, &ArrowCut::onMove));
        mc->removeEventListener(reel::PointerEvent::ROLL_OUT, listener(this, &ArrowCut::onEnd));
        mc->removeEventListener(reel::PointerEvent::UP, listener(this, &ArrowCut::onEnd));
    }
}

void ArrowCut::onPress(reel::Event& e) {
    auto* mc = stroke();
    if (mc == nullptr || !armed_) {
        return;
    }
    // The stage point is converted to mc's own coordinates, so depths are in mc's units however
    // the tool is scaled or turned.
    double y = mc->globalToLocal(static_cast<reel::PointerEvent&>(e).stagePoint()).y;
    startY_ = lastY_ = y;
    stroking_ = true;
    listenStroke(true);
}

void ArrowCut::onMove(reel::Event& e) {
    auto* mc = stroke();
    if (mc == nullptr || !stroking_) {
        return;
    }
    lastY_ = mc->globalToLocal(static_cast<reel::PointerEvent&>(e).stagePoint()).y;
    gotoAndStop(frameForDepth(lastY_, totalFrames()));
}

// The frame follows the absolute depth, but success depends on the distance from the press.
// Pressing at 10 and ending at 101 gives 91 and cuts; ending at 100 gives exactly 90 and does not.
// An upward stroke gives a negative distance and fails.
void ArrowCut::onEnd(reel::Event& e) {
    auto* mc = stroke();
    if (mc == nullptr || !stroking_) {
        return;
    }
    double y = mc->globalToLocal(static_cast<reel::PointerEvent&>(e).stagePoint()).y;
    endStroke();
    if (y - startY_ > kCutDepth) {
        succeed();
    } else {
        gotoAndStop(1);
    }
}

void ArrowCut::endStroke() {
    stroking_ = false;
    listenStroke(false);
}

void ArrowCut::succeed() {
    if (playsCutSound()) {
        playSound();
    }
    // Disarmed before anything is reported or played, so a press caused or made meanwhile cannot
    // count the same cut twice.
    armed_ = false;
    if (auto* mc = stroke()) {
        mc->removeEventListener(reel::PointerEvent::DOWN, listener(this, &ArrowCut::onPress));
    }
    if (reportsBeforePlaying()) {
        report();
        playOn();
    } else {
        playOn();
        report();
    }
}

// The name is empty until cutWithMusic() is called, and then the cut is silent; "cutMusic" is only
// that call's default argument.
void ArrowCut::playSound() {
    if (musicName_.empty()) {
        return;
    }
    auto* services = platform::Services::current();
    if (services != nullptr && services->mixer().hasSound(musicName_)) {
        services->mixer().play(musicName_, 1);
        platform::Log::line("the music:", musicName_);
    } else {
        platform::Log::line("没有音乐文件");
    }
}

void ArrowCut::playOn() {
    auto amc = childByName("amc");
    if (amc && amc->isClip()) {
        static_cast<reel::Clip&>(*amc).play();
    } else if (auto* p = parent(); p != nullptr && p->isClip()) {
        static_cast<reel::Clip*>(p)->play();
    }
}

void ArrowCut::report() {
    framework::MessageBus::instance().send(framework::Message::PROGRESS_STEP, {}, "add");
    dispatchEvent(CUT_DOWN);
}

// Leaving the stage in mid-stroke drops the stroke without a report. The target test keeps the
// tool armed when the event concerns another object.
void ArrowCut::onRemoved(reel::Event& e) {
    if (e.target() != this) {
        return;
    }
    endStroke();
    armed_ = false;
    if (auto* mc = stroke()) {
        mc->removeEventListener(reel::PointerEvent::DOWN, listener(this, &ArrowCut::onPress));
    }
    removeEventListener(reel::Event::REMOVED_FROM_STAGE, listener(this, &ArrowCut::onRemoved));
}

} // namespace steps

namespace steps {

std::optional<framework::Gesture> ArrowCut::gesture() const {
    auto* mc = stroke();
    if (!armed_ || mc == nullptr || !onStage()) {
        return std::nullopt;
    }
    reel::Rect local = mc->bounds(mc);
    // The trace leaves 2 units free at each end, so it is 4 shorter than mc and must still exceed
    // the cut depth: mc has to be taller than 94.
    if (local.height <= kCutDepth + 4) {
        return std::nullopt; // too short to cut
    }
    double x = local.x + local.width / 2;
    std::vector<reel::Point> points;
    // Five evenly spaced points: a height of 120 gives offsets 2, 31, 60, 89 and 118 from the top,
    // a stroke of 116.
    for (int i = 0; i <= 4; ++i) {
        points.push_back(mc->localToGlobal({x, local.y + 2 + (local.height - 4) * i / 4}));
    }
    return framework::Gesture::trace(std::move(points));
}

} // namespace steps

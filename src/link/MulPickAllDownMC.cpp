/*
 * Runs a drag puzzle in which one item is dropped on target after target until none is left. When
 * placed, it stops the host and scans it for clips by name; if the scan fails, it tries once more
 * after a delay. A press gives the item to the PointerCarrier and starts a release listener on the
 * stage. A release over a target takes that target off the list and plays its frame 2, and
 * filling_ refuses new presses until endFill() has run. The last fill sets done_, drops the
 * listeners and lets the host play.
 */
#include "link/MulPickAllDownMC.h"

#include "framework/PointerCarrier.h"
#include "link/SyUtils.h"
#include "platform/Log.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"

#include <cctype>

namespace links {

namespace {

// The middle of the bounds: a box at x 10 with width 40 gives x 30.
reel::Point centreOf(const reel::DisplayObject& o) {
    reel::Rect b = o.bounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

} // namespace

MulPickAllDownMC::~MulPickAllDownMC() {
    dispose();
}

// The prefix must be given in lower case, since only the name is lowered. With "good_", the names
// "good_1" and "Good_12" pass, while "good_" and "good_1a" fail.
bool MulPickAllDownMC::matches(std::string_view name, std::string_view prefix) {
    // Refuses a bare prefix without digits, and keeps name[i] below within range.
    if (name.size() <= prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // The cast matters: std::tolower is undefined for a negative char.
        if (std::tolower(static_cast<unsigned char>(name[i])) != prefix[i]) {
            return false;
        }
    }
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

void MulPickAllDownMC::placed() {
    auto* h = host();
    if (h == nullptr) {
        platform::Log::line("[MulPickAllDownMC] ", name(), " has no host clip; nothing to do");
        return;
    }
    h->stop();
    if (!scan()) {
        platform::Log::line("delay call");
        // Kept so that dispose() can reach the scheduler and cancel the delay.
        stage_ = stage()->self();
        rescan_ = stage()->scheduler().delay(200, [this] {
            // The delay has fired, so the handle is cleared before dispose() could try to cancel
            // it. The result of this second scan is not used, so there is no third try.
            rescan_ = 0;
            scan();
        });
    }
}

// The hint is a child of the host, not of the object: for tar_1 it is tar_1_handsIndex. Callers
// must test for null.
std::shared_ptr<reel::DisplayObject> MulPickAllDownMC::hintOf(const reel::DisplayObject& o) const {
    auto* h = host();
    return h != nullptr ? h->childByName(o.name() + "_handsIndex") : nullptr;
}

// True only with at least one item and one target; only then does the press listener start. The
// lists are rebuilt from empty, so a second call adds nothing twice.
bool MulPickAllDownMC::scan() {
    items_.clear();
    targets_.clear();
    auto* h = host();
    if (h == nullptr) {
        return false;
    }
    for (const auto& child : h->children()) {
        if (!child->isClip() || child.get() == this) {
            continue;
        }
        auto clip = std::static_pointer_cast<reel::Clip>(child);
        if (matches(clip->name(), "good_")) {
            // A target needs exactly three frames because the fill uses them all: 1 empty, 2
            // filling, 3 filled.
            items_.push_back(clip);
        } else if (clip->totalFrames() == 3 && matches(clip->name(), "tar_")) {
            targets_.push_back(clip);
        }
    }
    for (const auto& t : targets_) {
        t->gotoAndStop(1);
        if (auto inner = t->childByName("handsIndex")) {
            inner->setVisible(false);
        }
    }
    if (items_.empty()) {
        platform::Log::line("this is must has a good mc");
        return false;
    }
    if (targets_.empty()) {
        platform::Log::line("this is must has a tar mc");
        return false;
    }
    // First in child order, not by number: with good_2 before good_1, good_2 is used. The other
    // items are passed to expect() but get no press listener.
    item_ = items_.front();
    for (const auto& item : items_) {
        framework::PointerCarrier::instance().expect(*item);
    }
    item_->setMouseChildren(false);
    item_->setButtonMode(true);
    item_->addEventListener(reel::PointerEvent::DOWN,
                            reel::Listener::of(this, &MulPickAllDownMC::onPress));
    pressListening_ = true;
    for (const auto& t : targets_) {
        if (auto hint = hintOf(*t)) {
            hint->setVisible(false);
        }
        // Targets need no pointer events of their own; onRelease() finds them with hitTestPoint().
        t->setMouseEnabled(false);
    }
    return true;
}

void MulPickAllDownMC::showItem(bool shown) {
    auto* h = host();
    if (!item_) {
        return;
    }
    item_->setVisible(shown);
    if (auto hint = hintOf(*item_)) {
        hint->setVisible(shown);
    }
    // The shadow is only brought back here; onPress() hides it.
    if (h != nullptr && shown) {
        if (auto shadow = SyUtils::getShadowMC(*h, item_.get())) {
            shadow->setVisible(true);
        }
    }
}

void MulPickAllDownMC::onPress(reel::Event& /*e*/) {
    auto* h = host();
    if (h == nullptr || !item_ || item_->stage() == nullptr || filling_ || done_) {
        return;
    }
    reel::Stage* stage = item_->stage();
    // The stage hears the release wherever the pointer is. The flag keeps it to one listener per
    // drag.
    if (!releaseListening_) {
        stage->addEventListener(reel::PointerEvent::UP,
                                reel::Listener::of(this, &MulPickAllDownMC::onRelease));
        stage_ = stage->self();
        releaseListening_ = true;
    }
    if (auto shadow = SyUtils::getShadowMC(*h, item_.get())) {
        shadow->setVisible(false);
    }
    framework::PointerCarrier::instance().attach(*item_, item_->name());
    showItem(false);
    for (const auto& t : targets_) {
        if (auto hint = hintOf(*t)) {
            hint->setVisible(true);
        }
    }
}

void MulPickAllDownMC::stopReleaseListener() {
    if (releaseListening_) {
        if (auto s = stage_.lock()) {
            s->removeEventListener(reel::PointerEvent::UP,
                                   reel::Listener::of(this, &MulPickAllDownMC::onRelease));
        }
        releaseListening_ = false;
    }
}

void MulPickAllDownMC::onRelease(reel::Event& e) {
    // Removed first, so that each way out below leaves no release listener behind.
    stopReleaseListener();
    framework::PointerCarrier::instance().detach();
    for (const auto& t : targets_) {
        if (auto hint = hintOf(*t)) {
            hint->setVisible(false);
        }
    }
    reel::Point p = static_cast<reel::PointerEvent&>(e).stagePoint();
    std::shared_ptr<reel::Clip> target;
    for (auto it = targets_.begin(); it != targets_.end(); ++it) {
        if ((*it)->hitTestPoint(p, true)) {
            target = *it;
            // Taken off the list at once, so it can't be filled twice. The loop must stop here
            // because the iterator is no longer valid.
            targets_.erase(it);
            break;
        }
    }
    if (!target) {
        showItem(true);
        return;
    }
    target->gotoAndStop(2);
    if (auto hint = hintOf(*target)) {
        hint->setVisible(false);
    }
    filled_.push_back(target);
    platform::Log::line("ready enter_frame");
    // Set before the animation is looked up, because endFill() needs it to move the target to
    // frame 3 even when there is nothing to play.
    filling_ = target;
    anim_ = SyUtils::getRealyMCByMaxFrame(*target, {});
    if (!anim_) {
        endFill(); // nothing to wait for
        return;
    }
    animations_.addListener(anim_, std::string(reel::Event::ENTER_FRAME),
                            reel::Listener::of(this, &MulPickAllDownMC::onAnimFrame));
}

void MulPickAllDownMC::onAnimFrame(reel::Event& /*e*/) {
    // Frames count from 1, so an animation of 10 frames is over on frame 10.
    if (anim_ && anim_->currentFrame() >= anim_->totalFrames()) {
        endFill();
    }
}

void MulPickAllDownMC::endFill() {
    showItem(true);
    animations_.removeAllListener();
    anim_.reset();
    if (filling_) {
        filling_->gotoAndStop(3);
        filling_.reset();
    }
    // The target just filled has already left targets_. With three targets, the first fill leaves
    // two on frame 1 and returns here; after the third the list is empty and the code goes on to
    // the end.
    for (const auto& t : targets_) {
        if (t->currentFrame() != 3) {
            return;
        }
    }
    done_ = true;
    dispose();
    if (auto* h = host()) {
        h->play();
    }
}

// May run more than once, as it does after the last fill and again from the destructor: flags and
// the handle tell what is still active.
void MulPickAllDownMC::dispose() {
    if (rescan_ != 0) {
        if (auto s = std::static_pointer_cast<reel::Stage>(stage_.lock())) {
            s->scheduler().cancel(rescan_);
        }
        rescan_ = 0;
    }
    animations_.removeAllListener();
    if (pressListening_ && item_) {
        item_->removeEventListener(reel::PointerEvent::DOWN,
                                   reel::Listener::of(this, &MulPickAllDownMC::onPress));
    }
    pressListening_ = false;
    // A waiting release means that the item is being carried. This must be read before
    // stopReleaseListener() clears the flag.
    if (releaseListening_) {
        framework::PointerCarrier::instance().detach();
    }
    stopReleaseListener();
}

// Gives a drag only when a press would start one and a target is left: nothing during a carry,
// during a fill or after the end.
std::optional<framework::Gesture> MulPickAllDownMC::gesture() const {
    if (done_ || !pressListening_ || filling_ || releaseListening_ || !item_ || targets_.empty() ||
        !onStage()) {
        return std::nullopt;
    }
    return framework::Gesture::drag(centreOf(*item_), centreOf(*targets_.front()));
}

} // namespace links

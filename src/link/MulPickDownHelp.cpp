/*
 * Lets the pointer carry display objects and fills targets with them, whichever item is used.
 * setData() stores the names and listens for presses; onPress() notes the item's depth and
 * position, which putBack() restores. onRelease() sends the item home before it looks for a
 * target, then retires the item and moves the hint. waiting_ shrinks as items are used, while
 * items_ keeps the full list for the hint and the final clearing. When targets_ is empty, the end
 * action runs or the container plays.
 */
#include "link/MulPickDownHelp.h"

#include "framework/MessageBus.h"
#include "link/SyUtils.h"
#include "platform/Log.h"
#include "reel/Clip.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"

#include <algorithm>
#include <cmath>

namespace links {

namespace {
// The first release at 1000 sets the guard to 1100, so another at 1050 is refused.
constexpr double kGuardMs = 100;
// A hint this close to an item is taken as placed by it.
constexpr double kHintReach = 200;
} // namespace

MulPickDownHelp::~MulPickDownHelp() {
    // Listeners of a plain object must go before it does; the items keep their state.
    for (const auto& name : waiting_) {
        if (auto it = item(name)) {
            it->removeEventListener(reel::PointerEvent::DOWN,
                                    reel::Listener::of(this, &MulPickDownHelp::onPress));
        }
    }
    stopReleaseListener();
}

// Looks the name up at each call instead of keeping a pointer. Null when the container is gone or
// has no such child.
std::shared_ptr<reel::DisplayObject> MulPickDownHelp::item(const std::string& name) const {
    auto c = container_.lock();
    return c ? static_cast<reel::Container&>(*c).childByName(name) : nullptr;
}

std::shared_ptr<reel::DisplayObject> MulPickDownHelp::target(const std::string& name) const {
    auto c = container_.lock();
    if (!c) {
        return nullptr;
    }
    // "a.b.tar_1" is followed as a path, while "tar_1" must be a direct child of the container.
    if (name.find('.') != std::string::npos) {
        return SyUtils::getMcByPath(*c, name);
    }
    return static_cast<reel::Container&>(*c).childByName(name);
}

// waiting_ is cleared here without removing listeners, so a repeated call needs dispose() first,
// while the old names and container are still known.
void MulPickDownHelp::setData(reel::Container& container, std::vector<std::string> items,
                              std::vector<std::string> targets, framework::DeferredAction end,
                              double fireDistance) {
    container_ = container.self();
    items_ = std::move(items);
    targets_ = std::move(targets);
    end_ = std::move(end);
    fireDistance_ = fireDistance;
    waiting_.clear();
    for (const auto& name : items_) {
        auto it = item(name);
        if (!it) {
            // A name without an object stays in items_ but never enters waiting_.
            continue;
        }
        if (it->isContainer()) {
            auto& c = static_cast<reel::Container&>(*it);
            c.setButtonMode(true);
            c.setMouseChildren(false);
        }
        it->setVisible(true);
        it->addEventListener(reel::PointerEvent::DOWN,
                             reel::Listener::of(this, &MulPickDownHelp::onPress));
        waiting_.push_back(name);
    }
}

void MulPickDownHelp::moveHint() {
    auto c = container_.lock();
    if (!c || waiting_.empty()) {
        return;
    }
    auto& box = static_cast<reel::Container&>(*c);
    auto hint = box.childByName("handsIndex1");
    std::shared_ptr<reel::DisplayObject> next;
    for (const auto& name : waiting_) {
        // Shadows are passed over because a name such as good_1_shadow also starts with "good_"
        // and can be in the list.
        if (auto it = item(name); it && it->visible() && !name.ends_with("_shadow")) {
            next = it;
            break;
        }
    }
    // The positions below can be compared only if hint and item share the same parent.
    if (!hint || !next || next->parent() != &box) {
        return;
    }
    // Its place beside the item it is by (the one just taken is home again, hidden).
    std::optional<reel::Point> offset;
    // Squared distances save the root: the limit is 40000. A hint at (130, 80) by an item at (100,
    // 100) has offset (30, -20) and 1300, so for a next item at (300, 100) it moves to (330, 80).
    double nearest = kHintReach * kHintReach;
    // Uses items_, not waiting_, because the item just taken has left waiting_ and is likely the
    // one the hint stands by.
    for (const auto& name : items_) {
        auto it = item(name);
        if (!it || it->parent() != &box || name.ends_with("_shadow")) {
            continue;
        }
        reel::Point d{hint->x() - it->x(), hint->y() - it->y()};
        if (d.x * d.x + d.y * d.y < nearest) {
            nearest = d.x * d.x + d.y * d.y;
            offset = d;
        }
    }
    if (offset) {
        hint->setPosition(next->x() + offset->x, next->y() + offset->y);
    }
}

// The values last through later setData() calls, which don't reset them.
void MulPickDownHelp::setDownMCOrige(double anchorX, double anchorY) {
    anchorX_ = anchorX;
    anchorY_ = anchorY;
}

// The name leaves waiting_ even when its object can't be found, so the hint and nextDrop() don't
// count on it.
void MulPickDownHelp::unlisten(const std::string& itemName) {
    if (auto it = item(itemName)) {
        it->removeEventListener(reel::PointerEvent::DOWN,
                                reel::Listener::of(this, &MulPickDownHelp::onPress));
        it->setVisible(false);
    }
    waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), itemName), waiting_.end());
}

void MulPickDownHelp::stopReleaseListener() {
    if (releaseListening_) {
        if (auto s = stage_.lock()) {
            s->removeEventListener(reel::PointerEvent::UP,
                                   reel::Listener::of(this, &MulPickDownHelp::onRelease));
        }
        releaseListening_ = false;
    }
}

void MulPickDownHelp::dispose() {
    // Must not loop over waiting_, because unlisten() erases from that list.
    for (const auto& name : items_) {
        unlisten(name);
    }
    stopReleaseListener();
    putBack();
}

// Does nothing when no item is carried, so callers need not check first.
void MulPickDownHelp::putBack() {
    if (!carried_) {
        return;
    }
    auto s = std::static_pointer_cast<reel::Stage>(stage_.lock());
    // The follow has to end before the position is set, or the pointer could move the item again.
    if (s && carried_) {
        s->stopFollow(*carried_);
    }
    if (auto* parent = carried_->parent()) {
        // The parent may have lost children during the carry: a home depth of 5 among 4 children
        // becomes 3.
        auto depth =
            std::min<std::size_t>(static_cast<std::size_t>(homeDepth_), parent->numChildren() - 1);
        parent->setChildIndex(*carried_, depth);
    }
    carried_->setPosition(home_.x, home_.y);
    carried_->setMouseEnabled(true);
    carried_.reset();
    carriedName_.clear();
}

void MulPickDownHelp::onPress(reel::Event& e) {
    auto c = container_.lock();
    auto* pressed = static_cast<reel::DisplayObject*>(e.currentTarget());
    if (!c || pressed == nullptr || pressed->stage() == nullptr) {
        return;
    }
    auto& box = static_cast<reel::Container&>(*c);
    // There is room for one home only, so an item still carried goes back before its values are
    // overwritten.
    putBack();
    carried_ = pressed->self();
    carriedName_ = pressed->name();
    // Depth and position must be read before the item is raised to the top and starts to follow.
    homeDepth_ = box.childIndex(*pressed);
    home_ = {pressed->x(), pressed->y()};
    if (homeDepth_ >= 0) {
        box.setChildIndex(*pressed, box.numChildren() - 1);
    }
    reel::Stage* stage = pressed->stage();
    stage->startFollow(carried_);
    carried_->setMouseEnabled(false);
    if (auto shadow = box.childByName(carriedName_ + "_shadow")) {
        shadow->setVisible(false);
    }
    stage_ = stage->self();
    if (!releaseListening_) {
        stage->addEventListener(reel::PointerEvent::UP,
                                reel::Listener::of(this, &MulPickDownHelp::onRelease));
        releaseListening_ = true;
    }
}

// Offset from the target's origin: 0.5 gives 0, the origin itself, and 1 gives half the size. A
// target of 80 by 40 with both anchors 1 gives (40, 20).
reel::Point MulPickDownHelp::anchorIn(const reel::DisplayObject& t) const {
    return {(anchorX_ - 0.5) * t.width(), (anchorY_ - 0.5) * t.height()};
}

void MulPickDownHelp::onRelease(reel::Event& e) {
    auto stage = std::static_pointer_cast<reel::Stage>(stage_.lock());
    stopReleaseListener();
    auto c = container_.lock();
    if (!stage || !c || !carried_) {
        return;
    }
    double now = stage->now();
    if (!guardSet_) {
        guard_ = now + kGuardMs;
        guardSet_ = true;
    } else if (now < guard_) {
        putBack(); // a release too soon after the last one: the item just goes home
        return;
    } else {
        guard_ += kGuardMs;
    }
    auto& box = static_cast<reel::Container&>(*c);
    // Copied because putBack() clears carriedName_.
    std::string name = carriedName_;
    auto shadow = box.childByName(name + "_shadow");
    putBack();

    reel::Point p = static_cast<reel::PointerEvent&>(e).stagePoint();
    // Nearness to the drop point is tried first, within fireDistance_; the shape test below runs
    // only if this finds nothing.
    std::shared_ptr<reel::DisplayObject> taken = SyUtils::takeDropNear(
        targets_, p, fireDistance_, [this](const std::string& n) { return target(n); },
        [this](const reel::DisplayObject& t) { return anchorIn(t); });
    if (!taken) {
        // Shown as for a miss; if the shape test then finds a target, the shadow is hidden again
        // below.
        if (shadow) {
            shadow->setVisible(true);
        }
        for (auto it = targets_.begin(); it != targets_.end(); ++it) {
            auto t = target(*it);
            if (t && t->hitTestPoint(p, true)) {
                taken = t;
                targets_.erase(it);
                break;
            }
        }
    }
    if (!taken) {
        return;
    }
    // The item is already back home, so it is hidden there, where moveHint() can still measure
    // from it.
    unlisten(name);
    if (shadow) {
        shadow->setVisible(false);
    }
    // The counterpart of how MulPickDownMC::prepare() shows an empty target: frame 1 of two, or
    // half transparent.
    if (taken->isClip() && static_cast<reel::Clip&>(*taken).totalFrames() == 2) {
        static_cast<reel::Clip&>(*taken).gotoAndStop(2);
    } else {
        taken->setAlpha(1);
    }
    framework::MessageBus::instance().send(framework::Message::PROGRESS_STEP);
    moveHint();
    // With five items and three targets, two items are left over; they are hidden and stop
    // listening too.
    if (targets_.empty()) {
        for (const auto& n : items_) {
            unlisten(n);
        }
        if (end_) {
            // Moved to a local first, so the action can't run twice and may itself call setData()
            // with a new end. Nothing of this object is used after run().
            auto end = std::move(end_);
            end_.release();
            end.run();
        } else if (c->isClip()) {
            static_cast<reel::Clip&>(*c).play();
        }
    }
}

// Gives nothing during a carry. Target names that lead to no object are skipped, but only the
// first waiting item is tried.
std::optional<std::pair<reel::Point, reel::Point>> MulPickDownHelp::nextDrop() const {
    if (waiting_.empty() || targets_.empty() || carried_) {
        return std::nullopt;
    }
    auto it = item(waiting_.front());
    std::shared_ptr<reel::DisplayObject> t;
    for (const auto& name : targets_) {
        if ((t = target(name))) {
            break;
        }
    }
    if (!it || !t || !it->onStage() || !t->onStage()) {
        return std::nullopt;
    }
    reel::Rect b = it->bounds(nullptr);
    return std::make_pair(reel::Point{b.x + b.width / 2, b.y + b.height / 2},
                          t->localToGlobal(anchorIn(*t)));
}

} // namespace links

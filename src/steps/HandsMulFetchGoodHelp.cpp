/*
 * Lets the player drag several items onto several drop points, one carry at a time. setData hangs
 * a press listener on each item it finds; a press lifts the item to the pointer and adds one
 * release listener on the stage. The release first sends the item home, then tests the pointer's
 * position against the drop points, and a hit uses the item up. waiting_ holds the names that can
 * still be pressed and downs_ the drop points still open; the work ends when downs_ is empty.
 */
#include "steps/HandsMulFetchGoodHelp.h"

#include "framework/MessageBus.h"
#include "link/SyUtils.h"
#include "platform/Log.h"
#include "reel/Clip.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"

#include <algorithm>
#include <cmath>

namespace steps {

HandsMulFetchGoodHelp::~HandsMulFetchGoodHelp() {
    // The listeners are bound to this object, so they have to be gone before it is.
    dispose();
}

std::shared_ptr<reel::DisplayObject> HandsMulFetchGoodHelp::child(const std::string& name) const {
    auto c = container_.lock();
    return c ? static_cast<reel::Container&>(*c).childByName(name) : nullptr;
}

std::shared_ptr<reel::DisplayObject> HandsMulFetchGoodHelp::drop(const std::string& name) const {
    auto c = container_.lock();
    if (!c) {
        return nullptr;
    }
    // Walks one name part per turn: "a.b" looks up a in the container, then b in a. A name without
    // a dot is looked up whole, since substr up to npos takes all of it. A part that is not found
    // ends the loop and gives null.
    std::shared_ptr<reel::DisplayObject> at = c;
    std::string_view path = name;
    while (at) {
        auto dot = path.find('.');
        if (!at->isContainer()) {
            return nullptr;
        }
        at = static_cast<reel::Container&>(*at).childByName(path.substr(0, dot));
        if (dot == std::string_view::npos) {
            break;
        }
        path.remove_prefix(dot + 1);
    }
    return at;
}

void HandsMulFetchGoodHelp::setData(reel::Container& container, std::vector<std::string> goodList,
                                    std::vector<std::string> downList,
                                    framework::DeferredAction handler, double fireDistance) {
    // Ends an earlier round while container_ still points at the old container, because unlisten
    // finds the items through it.
    dispose();
    container_ = container.self();
    goods_ = std::move(goodList);
    downs_ = std::move(downList);
    end_ = std::move(handler);
    fireDistance_ = fireDistance;
    for (const auto& name : goods_) {
        auto item = child(name);
        if (!item) {
            // A missing item is logged and stays out of waiting_; the other items still work.
            platform::Log::line("[HandsMulFetchGoodHelp] no item '", name, "'");
            continue;
        }
        if (item->isContainer()) {
            auto& c = static_cast<reel::Container&>(*item);
            c.setButtonMode(true);
            c.setMouseChildren(false);
        }
        item->addEventListener(reel::PointerEvent::DOWN,
                               reel::Listener::of(this, &HandsMulFetchGoodHelp::onPress));
        // Keeps the order of goodList, and gesture() demonstrates the first name.
        waiting_.push_back(name);
    }
}

void HandsMulFetchGoodHelp::setDownMCOrige(double anchorX, double anchorY) {
    anchorX_ = anchorX;
    anchorY_ = anchorY;
}

void HandsMulFetchGoodHelp::unlisten(const std::string& name) {
    if (auto item = child(name)) {
        item->removeEventListener(reel::PointerEvent::DOWN,
                                  reel::Listener::of(this, &HandsMulFetchGoodHelp::onPress));
    }
    // The name leaves the list even when its item can no longer be found, and repeated entries go
    // together. Callers that loop over waiting_ therefore loop over a copy.
    waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), name), waiting_.end());
}

void HandsMulFetchGoodHelp::putBack() {
    if (!carried_) {
        return;
    }
    auto stage = std::static_pointer_cast<reel::Stage>(stage_.lock());
    if (stage) {
        // The item must stop following the pointer before its home position is set, or the follow
        // could move it again.
        stage->stopFollow(*carried_);
    }
    if (auto* parent = carried_->parent()) {
        // Clamps the old depth to what the parent holds now: with 5 children left, a depth of 7
        // becomes 4 and one of −1 becomes 0. The carried item is itself a child, so numChildren()
        // − 1 cannot wrap below zero.
        parent->setChildIndex(
            *carried_, std::min<std::size_t>(static_cast<std::size_t>(std::max(0, homeDepth_)),
                                             parent->numChildren() - 1));
    }
    carried_->setPosition(home_.x, home_.y);
    carried_->setMouseEnabled(true);
    carried_.reset();
}

void HandsMulFetchGoodHelp::dispose() {
    // Copied because unlisten erases from waiting_ during the loop.
    for (auto names = waiting_; const auto& n : names) {
        unlisten(n);
    }
    if (releaseListening_) {
        if (auto stage = stage_.lock()) {
            stage->removeEventListener(reel::PointerEvent::UP,
                                       reel::Listener::of(this, &HandsMulFetchGoodHelp::onRelease));
        }
        releaseListening_ = false;
    }
    putBack();
}

void HandsMulFetchGoodHelp::onPress(reel::Event& e) {
    auto c = container_.lock();
    auto* pressed = static_cast<reel::DisplayObject*>(e.currentTarget());
    if (!c || pressed == nullptr || pressed->stage() == nullptr) {
        return;
    }
    auto& box = static_cast<reel::Container&>(*c);
    // Comes before the new home is recorded: a carry still open is undone first, so the index read
    // below belongs to the restored child order.
    putBack();
    carried_ = pressed->self();
    homeDepth_ = box.childIndex(*pressed);
    home_ = {pressed->x(), pressed->y()};
    if (homeDepth_ >= 0) {
        // Moves the item to the end of the child list for the carry; putBack returns it to
        // homeDepth_.
        box.setChildIndex(*pressed, box.numChildren() - 1);
    }
    reel::Stage* stage = pressed->stage();
    stage->startFollow(carried_);
    carried_->setMouseEnabled(false);
    if (auto shadow = box.childByName(pressed->name() + "_shadow")) {
        shadow->setVisible(false);
    }
    // The release is heard on the stage because the pointer can be let go anywhere. The flag keeps
    // it to one listener when a second press comes before a release.
    if (!releaseListening_) {
        stage->addEventListener(reel::PointerEvent::UP,
                                reel::Listener::of(this, &HandsMulFetchGoodHelp::onRelease));
        stage_ = stage->self();
        releaseListening_ = true;
    }
}

reel::Point HandsMulFetchGoodHelp::anchorIn(const reel::DisplayObject& d) const {
    // Measured from the clip's origin: the default 0.5 gives (0, 0), while an anchor of (1, 0.5)
    // on a clip of 80 by 40 gives (40, 0).
    return {(anchorX_ - 0.5) * d.width(), (anchorY_ - 0.5) * d.height()};
}

void HandsMulFetchGoodHelp::onRelease(reel::Event& e) {
    if (auto stage = stage_.lock()) {
        stage->removeEventListener(reel::PointerEvent::UP,
                                   reel::Listener::of(this, &HandsMulFetchGoodHelp::onRelease));
    }
    releaseListening_ = false;
    auto c = container_.lock();
    if (!c || !carried_) {
        return;
    }
    // Name and shadow are fetched now because putBack clears carried_.
    std::string name = carried_->name();
    auto shadow = static_cast<reel::Container&>(*c).childByName(name + "_shadow");
    putBack();
    // The pointer decides the hit, not the item, which is already home again.
    reel::Point p = static_cast<reel::PointerEvent&>(e).stagePoint();
    std::shared_ptr<reel::DisplayObject> hit = links::SyUtils::takeDropNear(
        downs_, p, fireDistance_, [this](const std::string& n) { return drop(n); },
        [this](const reel::DisplayObject& d) { return anchorIn(d); });
    // On a miss the item keeps its place in waiting_ and can be pressed again.
    if (!hit) {
        if (shadow) {
            shadow->setVisible(true);
        }
        return;
    }
    unlisten(name);
    if (auto item = child(name)) {
        item->setVisible(false);
    }
    if (shadow) {
        shadow->setVisible(false);
    }
    hit->setAlpha(1);
    framework::MessageBus::instance().send(framework::Message::PROGRESS_STEP);
    if (downs_.empty()) {
        // Items left over stop reacting: with 3 items for 2 drop points, the third stays visible
        // at home but can no longer be lifted.
        for (auto names = waiting_; const auto& n : names) {
            unlisten(n);
        }
        if (end_) {
            // Moved out before it runs, so an end action that calls setData again can store a new
            // end_ without replacing the one being run.
            auto end = std::move(end_);
            end_.release();
            end.run();
        } else if (c->isClip()) {
            static_cast<reel::Clip&>(*c).play();
        }
    }
}

std::optional<framework::Gesture> HandsMulFetchGoodHelp::gesture() const {
    // No hint while an item is on the pointer or when nothing is left to do.
    if (waiting_.empty() || downs_.empty() || carried_) {
        return std::nullopt;
    }
    auto item = child(waiting_.front());
    std::shared_ptr<reel::DisplayObject> d;
    for (const auto& n : downs_) {
        // Names that do not resolve are passed over; the first drop point found is the one shown.
        if ((d = drop(n))) {
            break;
        }
    }
    if (!item || !d || !item->onStage() || !d->onStage()) {
        return std::nullopt;
    }
    reel::Rect b = item->bounds(nullptr);
    return framework::Gesture::drag({b.x + b.width / 2, b.y + b.height / 2},
                                    d->localToGlobal(anchorIn(*d)));
}

} // namespace steps

/*
 * Turns pointer, key, lifecycle and clock calls into events on the display tree. Each input call
 * and the tick open an Entry first, so that objects retired by a handler live until the outermost
 * call returns. The pointer calls share one path: store the point, move the followers, hit-test
 * the tree, send the over and out changes, then the event itself. Handlers may change the tree
 * meanwhile, so loops that call out work on copies, and objects remembered between calls are held
 * weakly.
 */
#include "reel/Stage.h"

#include "reel/Clip.h"
#include "reel/KeyEvent.h"
#include "reel/PointerEvent.h"

#include <algorithm>
#include <vector>

namespace reel {

namespace {

// Empty for null and also for an object no shared_ptr owns, where shared_from_this() would throw.
std::shared_ptr<DisplayObject> share(DisplayObject* o) {
    return o ? o->weak_from_this().lock() : nullptr;
}

// The chain from the object up to the stage, the object first.
std::vector<DisplayObject*> chain(DisplayObject* o) {
    std::vector<DisplayObject*> c;
    for (; o != nullptr; o = o->parent()) {
        c.push_back(o);
    }
    return c;
}

} // namespace

Stage::Stage() {
    stage_ = this;
    setName("stage");
}

Stage::~Stage() = default;

Stage::Entry::~Entry() {
    if (--stage_.depth_ == 0) {
        // Released one by one: a destructor may retire or release more.
        while (!stage_.retired_.empty()) {
            // Taken out of the vector before the reset, so a destructor that calls retire() does
            // not push onto a vector in the middle of an erase; the loop then picks the new entry
            // up.
            auto last = std::move(stage_.retired_.back());
            stage_.retired_.pop_back();
            last.reset();
        }
    }
}

void Stage::retire(std::shared_ptr<DisplayObject> object) {
    if (object) {
        retired_.push_back(std::move(object));
    }
}

void Stage::prepare(const std::shared_ptr<const Clip>& clip, int frame) {
    if (!clip) {
        return;
    }
    preparations_.push_back({clip, frame});
    if (renderSupport_) {
        renderSupport_->prepare(*clip, frame);
    }
}

void Stage::tick(double nowMs) {
    Entry entry(*this);
    ++ticks_;
    if (renderSupport_) {
        renderSupport_->collect();
    }
    scheduler_.runDue(nowMs);
    broadcastEnterFrame();
    advanceClips(*this);
}

void Stage::collectEnterFrame(DisplayObject& o) {
    if (o.hasEnterFrame_) {
        enterFrameTargets_.push_back(o.shared_from_this());
    }
    if (o.isContainer()) {
        for (const auto& c : static_cast<Container&>(o).children_) {
            collectEnterFrame(*c);
        }
    }
}

void Stage::broadcastEnterFrame() {
    // Collected first: listeners may change the tree while the event goes round.
    enterFrameTargets_.clear();
    collectEnterFrame(*this);
    // Moved to a local so that a tick started by a listener can refill the member without
    // disturbing this loop. The shared pointers keep the listeners alive through the round; one
    // added meanwhile waits for the next tick.
    auto listeners = std::move(enterFrameTargets_);
    enterFrameTargets_.clear();
    for (auto& o : listeners) {
        if (o->hasEnterFrame_) {
            o->dispatchEvent(Event::ENTER_FRAME);
        }
    }
}

void Stage::advanceClips(Container& c) {
    if (auto* clip = dynamic_cast<Clip*>(&c)) {
        if (!clip->takeFresh()) {
            clip->advance();
        }
    }
    // Copied after the clip has advanced, so children that step placed are visited in this same
    // pass, while those a sibling adds later are not.
    auto snapshot = c.children();
    for (auto& child : snapshot) {
        if (child->parent() != &c) {
            continue; // removed by a script of an earlier sibling or of the parent
        }
        if (auto* cc = dynamic_cast<Container*>(child.get())) {
            advanceClips(*cc);
        }
    }
}

// The pointer target under the point within `o`, front to back, honouring visibility, masks,
// mouseEnabled and mouseChildren. Content (art, shapes, plain text) is hit for its parent: the
// target is the nearest container holding it, and when that container is not mouseEnabled the
// point passes through to what lies behind.
DisplayObject* Stage::findTarget(DisplayObject& o, Point p) {
    if (!o.visible()) {
        return nullptr;
    }
    if (o.mask() && !o.mask()->hitTestPoint(p, true)) {
        return nullptr;
    }
    auto* c = o.isContainer() ? static_cast<Container*>(&o) : nullptr;
    if (c == nullptr) {
        if (!o.mouseEnabled() || !o.hitTestPoint(p, true)) {
            return nullptr;
        }
        return o.takesPointer() ? &o : o.parent();
    }
    if (!c->mouseChildren()) {
        return c->mouseEnabled() && c != this && c->hitTestPoint(p, true) ? c : nullptr;
    }
    const auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        DisplayObject* t = findTarget(**it, p);
        // A shape in a container with mouseEnabled off returns that container, and the search goes
        // on to the next child behind. A hit in a nested container returns a different object and
        // ends the search.
        if (t == c && !c->mouseEnabled()) {
            continue; // its own content, and it takes no pointer: look behind
        }
        if (t != nullptr) {
            return t;
        }
    }
    return nullptr;
}

DisplayObject* Stage::pointerTargetAt(Point p) {
    DisplayObject* t = findTarget(*this, p);
    return t ? t : this;
}

void Stage::dispatchPointer(std::string_view type, DisplayObject* target, Point p) {
    auto keep = share(target);
    PointerEvent e(type, p);
    target->dispatchEvent(e);
}

// Sends OUT and the ROLL_OUTs from the inside out, then OVER and the ROLL_OVERs from the outside
// in. Objects in both chains get no roll event: going from one child of a box to another rolls out
// of the first and over the second, but neither out of nor over the box.
void Stage::updateOver(DisplayObject* target, Point p) {
    auto old = over_.lock();
    if (old.get() == target) {
        return;
    }
    auto keepNew = share(target);
    // Stored before the events go out, so a handler that brings in more pointer input compares
    // with the new target.
    over_ = keepNew;
    auto oldChain = chain(old.get());
    auto newChain = chain(target);
    auto inChain = [](const std::vector<DisplayObject*>& c, DisplayObject* o) {
        return std::find(c.begin(), c.end(), o) != c.end();
    };
    if (old && old->onStage()) {
        dispatchPointer(PointerEvent::OUT, old.get(), p);
        for (auto* o : oldChain) {
            if (!inChain(newChain, o)) {
                PointerEvent e(PointerEvent::ROLL_OUT, p, false);
                o->dispatchEvent(e);
            }
        }
    }
    if (target != nullptr) {
        dispatchPointer(PointerEvent::OVER, target, p);
        for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
            if (!inChain(oldChain, *it)) {
                PointerEvent e(PointerEvent::ROLL_OVER, p, false);
                (*it)->dispatchEvent(e);
            }
        }
    }
}

void Stage::pointerDown(Point p) {
    Entry entry(*this);
    pointer_ = p;
    // Followers move first, so the hit test sees them where this event puts them.
    applyFollow();
    DisplayObject* t = pointerTargetAt(p);
    updateOver(t, p);
    // Set before DOWN goes out and held weakly: if a handler destroys the object, no click
    // follows.
    pressed_ = share(t);
    dispatchPointer(PointerEvent::DOWN, t, p);
}

void Stage::pointerMove(Point p) {
    Entry entry(*this);
    pointer_ = p;
    applyFollow();
    DisplayObject* t = pointerTargetAt(p);
    updateOver(t, p);
    dispatchPointer(PointerEvent::MOVE, t, p);
}

void Stage::pointerUp(Point p) {
    Entry entry(*this);
    pointer_ = p;
    applyFollow();
    DisplayObject* t = pointerTargetAt(p);
    updateOver(t, p);
    auto keep = share(t);
    dispatchPointer(PointerEvent::UP, t, p);
    auto pressed = pressed_.lock();
    // Cleared before CLICK, so one press gives at most one click even when the handler sends
    // further input.
    pressed_.reset();
    if (pressed && pressed.get() == t && t->stage() == this) {
        dispatchPointer(PointerEvent::CLICK, t, p);
    }
}

bool Stage::keyDown(const std::string& key) {
    Entry entry(*this);
    KeyEvent e(KeyEvent::KEY_DOWN, key);
    return dispatchEvent(e);
}

bool Stage::keyUp(const std::string& key) {
    Entry entry(*this);
    KeyEvent e(KeyEvent::KEY_UP, key);
    return dispatchEvent(e);
}

void Stage::lifecycle(std::string_view type) {
    Entry entry(*this);
    dispatchEvent(type, false);
}

void Stage::startFollow(std::shared_ptr<DisplayObject> object, std::optional<Rect> bounds,
                        bool lockOrigin) {
    if (!object) {
        return;
    }
    Point offset{};
    if (!lockOrigin) {
        // Both points have to be in the parent's space for the difference to hold. With the object
        // at x 120 and the pointer at 100 the offset is 20, so a pointer at 150 later puts it at
        // 170.
        Point at = object->parent() ? object->parent()->globalToLocal(pointer_) : pointer_;
        offset = {object->x() - at.x, object->y() - at.y};
    }
    startFollow(std::move(object), offset, bounds);
}

void Stage::startFollow(std::shared_ptr<DisplayObject> object, Point offset,
                        std::optional<Rect> bounds) {
    if (!object) {
        return;
    }
    // Drops the old settings and puts the object last in the list, where following() looks first.
    stopFollow(*object);
    followers_.push_back({object, offset, bounds});
    applyFollow();
}

void Stage::stopFollow(const DisplayObject& object) {
    std::erase_if(followers_, [&](const Follower& f) {
        auto o = f.object.lock();
        return !o || o.get() == &object;
    });
}

void Stage::stopFollow() {
    followers_.clear();
}

bool Stage::isFollowing(const DisplayObject& object) const {
    return std::any_of(followers_.begin(), followers_.end(),
                       [&](const Follower& f) { return f.object.lock().get() == &object; });
}

std::shared_ptr<DisplayObject> Stage::following() const {
    for (auto it = followers_.rbegin(); it != followers_.rend(); ++it) {
        if (auto o = it->object.lock()) {
            return o;
        }
    }
    return nullptr;
}

void Stage::applyFollow() {
    std::erase_if(followers_, [](const Follower& f) { return f.object.expired(); });
    auto snapshot = followers_; // moving an object may run code that stops a follower
    for (const auto& f : snapshot) {
        // Locked anew for each copy, as moving an earlier follower may have destroyed this one.
        auto o = f.object.lock();
        if (!o) {
            continue;
        }
        Point at = o->parent() ? o->parent()->globalToLocal(pointer_) : pointer_;
        at.x += f.offset.x;
        at.y += f.offset.y;
        if (f.bounds) {
            at.x = std::clamp(at.x, f.bounds->x, f.bounds->right());
            at.y = std::clamp(at.y, f.bounds->y, f.bounds->bottom());
        }
        o->setPosition(at.x, at.y);
    }
}

// Looks from the object last found under the pointer up through its parents, so an object inside a
// button counts too. Only pointer input updates over_, so what a tick moves shows here after the
// next pointer call.
bool Stage::wantsHandCursor() const {
    auto o = over_.lock();
    for (DisplayObject* p = o.get(); p != nullptr; p = p->parent()) {
        if (auto* c = dynamic_cast<Container*>(p); c && c->buttonMode() && c->useHandCursor()) {
            return true;
        }
    }
    return false;
}

} // namespace reel

/*
 * Keeps an ordered child list in step with each child's parent and stage pointers, and sends the
 * notices for joining and leaving. An added child is linked first and announced afterwards, while
 * a removed one hears of it before it is unlinked, so listeners find it in place both times.
 * Listeners run in the middle of these steps and may change the tree, so the code looks at the
 * parent or index again after each dispatch. Every edit of the list also raises childrenVersion_.
 */
#include "reel/Container.h"

#include "platform/Log.h"
#include "reel/Stage.h"

#include <algorithm>

namespace reel {

Container::~Container() {
    // Children are shared and may outlive this container, so their raw back pointers are cleared.
    // No event is sent.
    for (auto& c : children_) {
        c->parent_ = nullptr;
        c->stage_ = nullptr;
    }
}

std::shared_ptr<DisplayObject> Container::childAt(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

std::shared_ptr<DisplayObject> Container::childByName(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name() == name) {
            return c;
        }
    }
    return nullptr;
}

int Container::childIndex(const DisplayObject& child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == &child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Container::contains(const DisplayObject& o) const {
    for (const DisplayObject* p = &o; p != nullptr; p = p->parent()) {
        if (p == this) {
            return true;
        }
    }
    return false;
}

void Container::addChild(std::shared_ptr<DisplayObject> child) {
    attach(std::move(child), children_.size());
}

void Container::addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index) {
    attach(std::move(child), index);
}

void Container::attach(std::shared_ptr<DisplayObject> child, std::size_t index) {
    if (!child) {
        return;
    }
    // contains() counts the object itself, so adding a container to itself is refused too. A cycle
    // would make the recursive walks endless.
    if (auto* asContainer = dynamic_cast<Container*>(child.get());
        asContainer != nullptr && asContainer->contains(*this)) {
        platform::Log::line("[reel] refused to add '", child->name(), "' inside itself");
        return;
    }
    // Already ours: only the order changes and no event goes out. The child is still in the list,
    // so the last valid index is size − 1: with three children, addChild's index 3 becomes 2.
    if (child->parent_ == this) {
        setChildIndex(*child, std::min(index, children_.size() - 1));
        return;
    }
    if (child->parent_ != nullptr) {
        child->parent_->removeChild(*child);
    }
    // Clamped only now, because listeners run by the removal above may have changed this list.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    ++childrenVersion_;
    child->parent_ = this;
    announce(*child);
}

// Needs a non-null child without a parent. The stage pointers are set here without events;
// announce() sends them later.
void Container::insertQuietly(std::shared_ptr<DisplayObject> child, std::size_t index) {
    index = std::min(index, children_.size());
    child->parent_ = this;
    if (stage_ != nullptr) {
        setStageRecursive(*child, stage_);
    }
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    ++childrenVersion_;
}

void Container::announce(DisplayObject& child) {
    // A listener of a sibling announced earlier may already have moved this child elsewhere.
    if (child.parent_ != this) {
        return;
    }
    auto keep = child.weak_from_this().lock(); // listeners may drop the last other owner
    child.dispatchEvent(Event::ADDED, true);
    // An ADDED listener may have removed the child. The whole subtree gets its stage before the
    // first ADDED_TO_STAGE, so a listener can rely on it for descendants as well.
    if (stage_ != nullptr && child.parent_ == this) {
        setStageRecursive(child, stage_);
        dispatchToSubtree(child, Event::ADDED_TO_STAGE);
    }
    if (child.parent_ == this) {
        child.joinedParent();
    }
}

void Container::removeChild(DisplayObject& child) {
    int i = childIndex(child);
    if (i >= 0) {
        removeChildAt(static_cast<std::size_t>(i));
    }
}

std::shared_ptr<DisplayObject> Container::removeChildAt(std::size_t index) {
    if (index >= children_.size()) {
        return nullptr;
    }
    auto child = children_[index];
    // Sent while the child is still linked, so the event can bubble through this container and its
    // ancestors.
    child->dispatchEvent(Event::REMOVED, true);
    if (child->stage_ != nullptr) {
        dispatchToSubtree(*child, Event::REMOVED_FROM_STAGE);
    }
    // Listeners may have moved things around: find the child again.
    int now = childIndex(*child);
    // If a listener removed index 0 while this child was at 2, it is now at 1. If a listener
    // already took this child out, there is nothing left to undo.
    if (now >= 0) {
        children_.erase(children_.begin() + now);
        ++childrenVersion_;
        child->parent_ = nullptr;
        setStageRecursive(*child, nullptr);
    }
    return child;
}

void Container::removeChildren() {
    // The size is read afresh each round, so children that listeners add meanwhile are removed as
    // well.
    while (!children_.empty()) {
        removeChildAt(children_.size() - 1);
    }
}

void Container::setChildIndex(DisplayObject& child, std::size_t index) {
    int from = childIndex(child);
    if (from < 0) {
        return;
    }
    // Holds a reference so that erasing the list's own does not destroy the child. The index is
    // the final position: moving A to 2 in [A, B, C] leaves [B, C], then gives [B, C, A].
    auto keep = children_[static_cast<std::size_t>(from)];
    children_.erase(children_.begin() + from);
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(keep));
    ++childrenVersion_;
}

Rect Container::localBounds() const {
    Rect r;
    for (const auto& c : children_) {
        Rect b = c->localBounds();
        // Empty children are left out, so their positions do not stretch the box.
        if (!b.isEmpty()) {
            r = r.united(c->localMatrix().apply(b));
        }
    }
    return r;
}

bool Container::hitTestLocal(Point local, bool byShape) const {
    for (const auto& c : children_) {
        Matrix m = c->localMatrix();
        // A child with a collapsed matrix has no inverse to map the point with, so it cannot be
        // hit.
        if (c->visible() && m.invertible() && c->hitTestLocal(m.inverted().apply(local), byShape)) {
            return true;
        }
    }
    return false;
}

void Container::forEachDescendant(const std::function<void(DisplayObject&)>& fn) {
    fn(*this);
    // The copy lets fn change the child list during the walk and keeps the children alive. One
    // removed meanwhile is still visited.
    auto snapshot = children_;
    for (auto& c : snapshot) {
        if (c->isContainer()) {
            static_cast<Container&>(*c).forEachDescendant(fn);
        } else {
            fn(*c);
        }
    }
}

// Runs no listeners, so it can walk the live list.
void Container::setStageRecursive(DisplayObject& o, Stage* stage) {
    o.stage_ = stage;
    if (o.isContainer()) {
        for (auto& child : static_cast<Container&>(o).children_) {
            setStageRecursive(*child, stage);
        }
    }
}

void Container::dispatchToSubtree(DisplayObject& o, std::string_view type) {
    auto keep = o.weak_from_this().lock(); // listeners may drop the last other owner
    o.dispatchEvent(type, false);
    if (auto* c = dynamic_cast<Container*>(&o)) {
        auto snapshot = c->children_;
        for (auto& child : snapshot) {
            // Unlike forEachDescendant, this skips a child that a listener has moved away since
            // the copy was made.
            if (child->parent_ == c) {
                dispatchToSubtree(*child, type);
            }
        }
    }
}

} // namespace reel

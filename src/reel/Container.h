#pragma once

#include "reel/DisplayObject.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace reel {

// A display object with children in order: index 0 is at the back.
class Container : public DisplayObject {
public:
    Container() { addTrait(TraitContainer); }
    ~Container() override;

    std::size_t numChildren() const { return children_.size(); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    std::shared_ptr<DisplayObject> childAt(std::size_t index) const;
    // The first child with that name, or nullptr.
    std::shared_ptr<DisplayObject> childByName(std::string_view name) const;
    template <typename T> std::shared_ptr<T> childAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(childByName(name));
    }
    // Index of the child, or -1.
    int childIndex(const DisplayObject& child) const;
    bool contains(const DisplayObject& o) const; // this, a child or a deeper descendant

    // Adding a child that has a parent moves it. Adding an ancestor of this is refused.
    void addChild(std::shared_ptr<DisplayObject> child);
    void addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index);
    void removeChild(DisplayObject& child);
    std::shared_ptr<DisplayObject> removeChildAt(std::size_t index);
    void removeChildren();
    void setChildIndex(DisplayObject& child, std::size_t index);

    // Pointer routing: whether children can be pointer targets (when false, this object is
    // the target for anything on its children).
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    // Button mode: the window host shows the hand cursor over it (when useHandCursor).
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    Rect localBounds() const override;

    // Visits this object and every descendant, parents before children, back to front.
    void forEachDescendant(const std::function<void(DisplayObject&)>& fn);

protected:
    bool hitTestLocal(Point local, bool byShape) const override;
    // The two halves of adding a child that has no parent: put it in the child list (and on the
    // stage, when this is) without a notice, then announce it (ADDED, ADDED_TO_STAGE,
    // joinedParent) if it is still ours. A timeline uses them to place a whole frame before any
    // object of it hears of it.
    void insertQuietly(std::shared_ptr<DisplayObject> child, std::size_t index);
    void announce(DisplayObject& child);

private:
    friend class Stage;

    void attach(std::shared_ptr<DisplayObject> child, std::size_t index);
    static void setStageRecursive(DisplayObject& o, Stage* stage);
    static void dispatchToSubtree(DisplayObject& o, std::string_view type);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    std::uint64_t childrenVersion_ = 0; // changes whenever the child list does
    bool mouseChildren_ = true;
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
};

} // namespace reel

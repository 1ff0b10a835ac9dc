#pragma once

#include "reel/BlendMode.h"
#include "reel/ColorTransform.h"
#include "reel/EventDispatcher.h"
#include "reel/Filter.h"
#include "reel/Matrix.h"
#include "reel/Rect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace reel {

class Container;
class Stage;

// Anything on the display list. Objects are shared (std::shared_ptr); the parent and stage are
// non-owning back references, cleared on removal, so an object that code still holds after its
// removal stays valid.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    // Properties a timeline drives until code sets them (see Clip).
    enum Property : std::uint8_t {
        PropX = 1 << 0,
        PropY = 1 << 1,
        PropScaleX = 1 << 2,
        PropScaleY = 1 << 3,
        PropRotation = 1 << 4,
        PropAlpha = 1 << 5,
        PropVisible = 1 << 6,
        PropColor = 1 << 7,
    };

    DisplayObject() = default;
    ~DisplayObject() override = default;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    const ColorTransform& colorTransform() const { return color_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double px, double py);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);
    void setRotation(double degrees); // kept in -180..180
    void setAlpha(double v);
    void setVisible(bool v);
    void setColorTransform(const ColorTransform& ct);

    // Size of the bounds in the parent's space; setting it sets the scale.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    const std::vector<Filter>& filters() const { return filters_; }
    void setFilters(std::vector<Filter> f) {
        filters_ = std::move(f);
        touchContent();
    }
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> m) { mask_ = std::move(m); }
    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode b) { blend_ = b; }
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    // Whether the object can be a pointer event's target itself: containers (clips, buttons)
    // and text that takes input do; art, shapes, pictures and plain text are content, and a
    // hit on them goes to their parent.
    virtual bool takesPointer() const { return isContainer(); }

    Container* parent() const { return parent_; }
    // Cheap kind checks for the tick's walks (no dynamic_cast).
    bool isContainer() const { return (traits_ & TraitContainer) != 0; }
    bool isClip() const { return (traits_ & TraitClip) != 0; }
    Stage* stage() const { return stage_; }
    bool onStage() const { return stage_ != nullptr; }
    std::shared_ptr<DisplayObject> self() { return shared_from_this(); }

    // Transform from this object's space to its parent's.
    Matrix localMatrix() const;
    // Transform from this object's space to the stage's (the root's, when off the stage).
    Matrix globalMatrix() const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // Bounds of the drawn content in this object's own space (children included).
    virtual Rect localBounds() const { return {}; }
    // Bounds in the space of `space` (nullptr: the stage's).
    Rect bounds(const DisplayObject* space) const;

    // Does the stage point fall on this object? By bounding box, or by shape: where drawn
    // content covers the point. Invisible objects never hit; the mask limits the hit.
    bool hitTestPoint(Point stagePoint, bool byShape = false) const;
    // Does this object's bounding box meet the other's (both in stage space)?
    bool hitTestObject(const DisplayObject& other) const;

    // Which properties code has set (and so the timeline no longer drives).
    std::uint8_t codeSetProperties() const { return codeSet_; }
    // Counts changes that alter how the object draws; the renderer uses it to refresh caches.
    std::uint64_t revision() const { return revision_; }
    // Counts changes of the drawn content itself (not of the transform): a cached raster of the
    // object is redone when this changes.
    std::uint64_t contentRevision() const { return contentRevision_; }

    // Timeline writes: they respect what code has set and do not mark the property as code-set.
    void applyTimelineState(double px, double py, double sx, double sy, double rot, double a,
                            bool vis, const ColorTransform& ct);

protected:
    enum Trait : std::uint8_t { TraitContainer = 1, TraitClip = 2 };
    void addTrait(Trait t) { traits_ |= t; }

    EventDispatcher* propagationParent() const override;
    void listenersChanged(std::string_view type) override;
    std::shared_ptr<const void> keepAlive() const override { return weak_from_this().lock(); }
    void touch() { ++revision_; }
    void touchContent() {
        ++revision_;
        ++contentRevision_;
    }
    // Hit test in local space against drawn content; the default is the content bounds.
    virtual bool hitTestLocal(Point local, bool byShape) const;
    // Called after the object joined a parent and its ADDED (and ADDED_TO_STAGE) went out.
    virtual void joinedParent() {}

private:
    friend class Container;
    friend class Stage;

    void mark(Property p) { codeSet_ |= p; }

    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    ColorTransform color_;
    std::vector<Filter> filters_;
    std::shared_ptr<DisplayObject> mask_;
    BlendMode blend_ = BlendMode::Normal;
    std::uint8_t codeSet_ = 0;
    std::uint64_t revision_ = 0;
    std::uint64_t contentRevision_ = 0;
    Container* parent_ = nullptr;
    Stage* stage_ = nullptr;
    bool hasEnterFrame_ = false;
    std::uint8_t traits_ = 0;
};

} // namespace reel

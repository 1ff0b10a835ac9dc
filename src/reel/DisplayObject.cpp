/*
 * Holds an object's transform and look, and derives matrices, bounds and hit tests from them by
 * walking up the parents on each call. The public setters record the property in codeSet_, and
 * applyTimelineState leaves recorded properties alone, which is how code takes over from a
 * timeline. Scale and rotation changes also raise the revision; position, alpha, visibility and
 * colour changes do not.
 */
#include "reel/DisplayObject.h"

#include "reel/Container.h"
#include "reel/Stage.h"

#include <cmath>

namespace reel {

void DisplayObject::setX(double v) {
    x_ = v;
    mark(PropX);
}
void DisplayObject::setY(double v) {
    y_ = v;
    mark(PropY);
}
void DisplayObject::setPosition(double px, double py) {
    setX(px);
    setY(py);
}
void DisplayObject::setScaleX(double v) {
    scaleX_ = v;
    mark(PropScaleX);
    touch();
}
void DisplayObject::setScaleY(double v) {
    scaleY_ = v;
    mark(PropScaleY);
    touch();
}
void DisplayObject::setScale(double v) {
    setScaleX(v);
    setScaleY(v);
}
namespace {
// Degrees kept in -180..180, the way rotation reads back however it was set.
double normalised(double degrees) {
    // fmod keeps the sign, so the result needs at most one turn of correction: 270 gives -90, -200
    // gives 160, 540 gives 180. Both 180 and -180 stay as they are.
    double r = std::fmod(degrees, 360.0);
    if (r > 180) {
        r -= 360;
    } else if (r < -180) {
        r += 360;
    }
    return r;
}
} // namespace

void DisplayObject::setRotation(double degrees) {
    rotation_ = normalised(degrees);
    mark(PropRotation);
    touch();
}
void DisplayObject::setAlpha(double v) {
    alpha_ = v;
    mark(PropAlpha);
}
void DisplayObject::setVisible(bool v) {
    visible_ = v;
    mark(PropVisible);
}
void DisplayObject::setColorTransform(const ColorTransform& ct) {
    color_ = ct;
    mark(PropColor);
}

void DisplayObject::applyTimelineState(double px, double py, double sx, double sy, double rot,
                                       double a, bool vis, const ColorTransform& ct) {
    if (!(codeSet_ & PropX)) {
        x_ = px;
    }
    if (!(codeSet_ & PropY)) {
        y_ = py;
    }
    // The revision rises only on a real change, so a timeline repeating the same scale does not
    // make caches refresh.
    if (!(codeSet_ & PropScaleX) && scaleX_ != sx) {
        scaleX_ = sx;
        touch();
    }
    if (!(codeSet_ & PropScaleY) && scaleY_ != sy) {
        scaleY_ = sy;
        touch();
    }
    // Normalised before comparing, since the stored value is: a timeline's 270 would otherwise
    // differ from the stored -90 every time.
    if (rot = normalised(rot); !(codeSet_ & PropRotation) && rotation_ != rot) {
        rotation_ = rot;
        touch();
    }
    if (!(codeSet_ & PropAlpha)) {
        alpha_ = a;
    }
    if (!(codeSet_ & PropVisible)) {
        visible_ = vis;
    }
    if (!(codeSet_ & PropColor)) {
        color_ = ct;
    }
}

double DisplayObject::width() const {
    // Measured after this object's own scale and rotation. Without a parent the space is nullptr,
    // which gives the same result.
    return bounds(parent_).width;
}
double DisplayObject::height() const {
    return bounds(parent_).height;
}

void DisplayObject::setWidth(double w) {
    Rect b = localBounds();
    // Divides by the unscaled content width: content 50 wide set to 100 gets scale 2, whatever the
    // scale was. Rotation is not counted. Content without width has no such ratio and keeps its
    // scale.
    if (b.width > 0) {
        setScaleX(w / b.width);
    }
}

void DisplayObject::setHeight(double h) {
    Rect b = localBounds();
    if (b.height > 0) {
        setScaleY(h / b.height);
    }
}

Matrix DisplayObject::localMatrix() const {
    return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_);
}

Matrix DisplayObject::globalMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p != nullptr; p = p->parent_) {
        // The parent goes on the left, so a point passes through this object's transform first and
        // the root's last.
        m = p->localMatrix() * m;
    }
    return m;
}

Point DisplayObject::localToGlobal(Point p) const {
    return globalMatrix().apply(p);
}
Point DisplayObject::globalToLocal(Point p) const {
    return globalMatrix().inverted().apply(p);
}

Rect DisplayObject::bounds(const DisplayObject* space) const {
    Rect local = localBounds();
    // An object without content still has a place: its origin in the asked space, as a box of zero
    // size.
    if (local.isEmpty()) {
        Point o = space == this ? Point{} : localToGlobal({});
        if (space != nullptr && space != this) {
            o = space->globalToLocal(o);
        }
        return {o.x, o.y, 0, 0};
    }
    if (space == this) {
        return local;
    }
    Matrix toSpace = globalMatrix();
    // Goes up to the root and down again, so the space need not be an ancestor, only share the
    // same root.
    if (space != nullptr) {
        toSpace = space->globalMatrix().inverted() * toSpace;
    }
    return toSpace.apply(local);
}

bool DisplayObject::hitTestPoint(Point stagePoint, bool byShape) const {
    // A hidden ancestor hides everything below it.
    for (const DisplayObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->visible_) {
            return false;
        }
    }
    // A collapsed object (scale 0) covers nothing: its inverse would send every point to its
    // origin.
    Matrix toStage = globalMatrix();
    if (!toStage.invertible()) {
        return false;
    }
    // The point must also fall on the mask, tested in the mask's own space. A collapsed mask
    // covers nothing, so nothing under it is hit. The mask's own visible flag is not consulted.
    if (mask_ && (!mask_->globalMatrix().invertible() ||
                  !mask_->hitTestLocal(mask_->globalToLocal(stagePoint), byShape))) {
        return false;
    }
    return hitTestLocal(toStage.inverted().apply(stagePoint), byShape);
}

bool DisplayObject::hitTestLocal(Point local, bool /*byShape*/) const {
    return localBounds().contains(local);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    Rect a = bounds(nullptr), b = other.bounds(nullptr);
    // Edges count: boxes spanning 0..10 and 10..20 meet.
    return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}

EventDispatcher* DisplayObject::propagationParent() const {
    return parent_;
}

void DisplayObject::listenersChanged(std::string_view type) {
    if (type == Event::ENTER_FRAME) {
        // Asked again rather than set from the change, since other listeners may remain after one
        // is removed.
        hasEnterFrame_ = hasEventListener(Event::ENTER_FRAME);
    }
}

} // namespace reel

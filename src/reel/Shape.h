#pragma once

#include "reel/DisplayObject.h"
#include "reel/Graphics.h"

namespace reel {

// A display object drawn from vector commands. A hit area draws nothing but still counts as
// covered where its paths are, for pointer and hit tests (the clip library's target areas).
class Shape : public DisplayObject {
public:
    Graphics& graphics() {
        touchContent();
        return graphics_;
    }
    const Graphics& graphics() const { return graphics_; }
    bool isHitArea() const { return hitArea_; }
    void setHitArea(bool v) { hitArea_ = v; }

    Rect localBounds() const override { return graphics_.bounds(); }

protected:
    bool hitTestLocal(Point local, bool byShape) const override;

private:
    Graphics graphics_;
    bool hitArea_ = false;
};

} // namespace reel

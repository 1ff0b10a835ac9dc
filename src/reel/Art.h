#pragma once

#include "reel/DisplayObject.h"

#include <string>

namespace reel {

// A piece of vector art of the library (assets/art/NAME.svg), drawn with its registration point
// at the origin. Its bounds are the art's viewBox.
class Art : public DisplayObject {
public:
    Art(std::string artName, std::string path, Rect viewBox)
        : artName_(std::move(artName)), path_(std::move(path)), viewBox_(viewBox) {}

    const std::string& artName() const { return artName_; }
    const std::string& path() const { return path_; }
    Rect localBounds() const override { return viewBox_; }

protected:
    // By shape: where the art's rasterised alpha covers the point (art that cannot be drawn
    // covers nothing), as the stage's renderer tells; by the viewBox on a stage without one.
    bool hitTestLocal(Point local, bool byShape) const override;

private:
    std::string artName_;
    std::string path_;
    Rect viewBox_;
};

} // namespace reel

#pragma once

#include "reel/DisplayObject.h"
#include "reel/Image.h"

#include <memory>

namespace reel {

// A display object that shows an Image, its top-left corner at the origin, one unit a pixel.
// By shape, a point hits where the image is not transparent. Changing the pixels through
// image() is seen on the next frame.
class Picture : public DisplayObject {
public:
    Picture() = default;
    explicit Picture(std::shared_ptr<Image> image) : image_(std::move(image)) {}

    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image) {
        image_ = std::move(image);
        touchContent();
    }
    // The content revision includes the image's own.
    std::uint64_t pictureRevision() const {
        return contentRevision() * 1000003u + (image_ ? image_->revision() : 0);
    }

    Rect localBounds() const override;

protected:
    bool hitTestLocal(Point local, bool byShape) const override;

private:
    std::shared_ptr<Image> image_;
};

} // namespace reel

#pragma once

#include "reel/BlendMode.h"
#include "reel/Matrix.h"
#include "reel/Rect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace reel {

class DisplayObject;
namespace render {
class DrawList;
}

// Pixels: width × height, premultiplied ARGB in one 32-bit word each (0xAARRGGBB), rows top
// down. Display objects draw into it through the picture renderer; it encodes to JPEG and PNG
// and decodes JPEG, PNG and GIF.
class Image {
public:
    Image() = default;
    // A new image filled with a straight (not premultiplied) colour 0xAARRGGBB.
    Image(int width, int height, std::uint32_t argb = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::vector<std::uint32_t>& pixels() {
        ++revision_;
        return pixels_;
    }
    // Premultiplied pixel, 0 outside.
    std::uint32_t pixel(int x, int y) const;
    // Straight colour of a pixel (un-premultiplied), 0 outside.
    std::uint32_t color(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t premultipliedArgb);
    // Counts changes of the pixels.
    std::uint64_t revision() const { return revision_; }

    // Fills the image, or a rectangle of it, with a straight colour.
    void fill(std::uint32_t argb);
    void fillRect(const Rect& r, std::uint32_t argb);
    // Draws a display object's content (its own transform ignored) through `m` into the image.
    // Erase removes what the object's alpha covers.
    void draw(const DisplayObject& object, const Matrix& m = {},
              BlendMode blend = BlendMode::Normal);
    void erase(const DisplayObject& object, const Matrix& m = {}) {
        draw(object, m, BlendMode::Erase);
    }
    // The two halves of draw(), for a picture drawn off the game thread: what the object
    // shows, flattened through `m` for a picture of `width` × `height` on the game thread (its
    // rasters made or found in the stage renderer's cache), and that list drawn into an image on
    // any thread (the list holds its rasters; they do not change).
    static std::shared_ptr<render::DrawList> flatten(const DisplayObject& object, const Matrix& m,
                                                     int width, int height);
    void drawList(const render::DrawList& list);

    // Encoders; empty on failure (logged).
    std::vector<std::uint8_t> encodePng() const;
    // Quality 1 to 100 (clamped). JPEG has no alpha: the image shows over white.
    std::vector<std::uint8_t> encodeJpeg(int quality) const;
    // JPEG, PNG or GIF (the first frame) bytes; nullopt with a log line when undecodable.
    static std::optional<Image> decode(std::string_view bytes);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t revision_ = 0;
};

} // namespace reel

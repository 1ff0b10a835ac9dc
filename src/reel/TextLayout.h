#pragma once

#include "reel/Rect.h"
#include "reel/TextFormat.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace reel {

// The Pango layout of a text field's text in its box. Text starts 2 units inside the box (the
// gutter); sizes are in stage units and do not depend on the scale the text is drawn at.
class TextLayout {
public:
    static constexpr double kGutter = 2;
    static constexpr double kDefaultSize = 12;
    static constexpr const char* kDefaultFont = "Noto Sans";

    struct Span {
        std::size_t begin = 0; // byte offsets
        std::size_t end = 0;
        TextFormat format;
    };
    struct Input {
        std::string text; // UTF-8
        TextFormat base;
        std::vector<Span> spans; // applied in order over the base
        Rect box;
        bool multiline = false;
        bool wordWrap = false;
        bool breakWords = true; // a word wider than the wrap width is broken between letters
    };

    explicit TextLayout(const Input& in);
    ~TextLayout();
    // Lays out another input in this layout: its font context and the fonts it loaded are
    // kept, which makes laying out many texts (fitting one at many sizes) cheap.
    void set(const Input& in);
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    const std::string& text() const { return text_; }
    // What was laid out: everything the drawn text depends on.
    const Input& input() const { return input_; }
    // The laid-out text's logical box (its lines with their spacing), in the field's space.
    Rect extent() const;
    double textWidth() const { return width_; }
    double textHeight() const { return height_; }
    int lineCount() const;
    int unknownGlyphs() const;
    // The laid-out lines in order: where each starts in the text (bytes), how long it is and
    // how wide it is laid out.
    struct Line {
        std::size_t begin = 0;
        std::size_t length = 0;
        double width = 0;
    };
    std::vector<Line> lines() const;
    // Byte offsets where the text may be cut without splitting a character cluster (a base
    // letter with its marks, a shaped syllable), in order; the end of the text included.
    std::vector<std::size_t> clusterStops() const;
    // Box of the character at a byte offset, in the field's space; nullopt when out of range.
    std::optional<Rect> charBox(std::size_t byteIndex) const;
    // The byte offset of the character under a point of the field's space, or nullopt.
    std::optional<std::size_t> indexAt(double x, double y) const;
    // Draws the text (clipped to the box) into `cr`, whose user space is the field's space.
    void draw(cairo_t* cr) const;

private:
    Input input_;
    std::string text_;
    Rect box_;
    PangoLayout* layout_ = nullptr;
    double width_ = 0, height_ = 0;
    double offsetX_ = 0; // alignment of a layout without a wrap width
    double logicalX_ = 0, logicalY_ = 0;
};

} // namespace reel

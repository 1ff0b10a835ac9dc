#pragma once

#include "reel/DisplayObject.h"
#include "reel/TextSpec.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace reel {

class PointerEvent;
class TextLayout;

// A box of text, laid out with Pango: plain or HTML text (a, b, i, u, font, br, p), a default
// format, formats over character ranges and a style for links. Character indices count Unicode
// characters of the shown text (HTML tags resolved). A click on a link whose address starts
// with "event:" dispatches a TextEvent LINK with the rest of the address.
class TextField : public DisplayObject {
public:
    TextField();
    explicit TextField(const TextSpec& spec);
    ~TextField() override;

    // The shown text (for HTML, without the tags).
    const std::string& text() const;
    void setText(std::string t);
    const std::string& htmlText() const { return html_; }
    void setHtmlText(std::string h);
    bool isHtml() const { return isHtml_; }

    const TextFormat& defaultFormat() const { return format_; }
    void setDefaultFormat(const TextFormat& f);
    // A format over characters [begin, end); begin < 0 means the whole text. Unset fields keep
    // what is below. Replacing the text clears the ranges.
    void setTextFormat(const TextFormat& f, int begin = -1, int end = -1);
    // The style of <a> links, over what the tags set.
    const TextFormat& linkStyle() const { return linkStyle_; }
    void setLinkStyle(const TextFormat& f);
    bool multiline() const { return multiline_; }
    void setMultiline(bool v);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }
    // Selectable text and text with "event:" links take the pointer themselves.
    bool takesPointer() const override { return selectable_ || listening_; }

    const Rect& box() const { return box_; }
    void setBox(const Rect& r);
    Rect localBounds() const override { return box_; }

    // Layout results, in the field's own space.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    int length() const; // characters
    std::optional<Rect> charBoundaries(int index) const;
    int charIndexAtPoint(Point local) const; // -1 when no character is there
    // The link address under a point ("" when none).
    std::string linkAt(Point local) const;
    const TextLayout& layout() const;

private:
    struct Range {
        int begin, end;
        TextFormat format;
    };
    struct Link {
        std::size_t begin, end; // bytes
        std::string url;
    };
    void changed();
    void onClick(PointerEvent& e);
    std::size_t byteOf(int index) const;

    Rect box_{0, 0, 100, 30};
    std::string text_;
    std::string html_;
    bool isHtml_ = false;
    TextFormat format_;
    TextFormat linkStyle_;
    std::vector<Range> ranges_;
    bool multiline_ = false;
    bool wordWrap_ = false;
    bool selectable_ = false;
    mutable std::unique_ptr<TextLayout> layout_;
    mutable std::vector<Link> links_;
    mutable std::string shown_;
    mutable bool shownValid_ = false;
    bool listening_ = false;
};

} // namespace reel

#pragma once

#include "reel/DisplayObject.h"
#include "reel/TextSpec.h"

#include <string>

namespace reel {

// A box of text. Layout and drawing belong to the renderer; this holds the text, its box and
// formats.
class TextField : public DisplayObject {
public:
    TextField() = default;
    explicit TextField(const TextSpec& spec);

    const std::string& text() const { return text_; }
    void setText(std::string t);
    const std::string& htmlText() const { return html_; }
    void setHtmlText(std::string h);
    bool isHtml() const { return isHtml_; }

    const TextFormat& defaultFormat() const { return format_; }
    void setDefaultFormat(const TextFormat& f);
    bool multiline() const { return multiline_; }
    void setMultiline(bool v);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }

    const Rect& box() const { return box_; }
    void setBox(const Rect& r);
    Rect localBounds() const override { return box_; }

private:
    Rect box_{0, 0, 100, 30};
    std::string text_;
    std::string html_;
    bool isHtml_ = false;
    TextFormat format_;
    bool multiline_ = false;
    bool wordWrap_ = false;
    bool selectable_ = false;
};

} // namespace reel

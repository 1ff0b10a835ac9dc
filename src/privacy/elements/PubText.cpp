/*
 * Shows a string in one field, fitted to its box, with at most one link in it. setText() takes the
 * tag apart, and applyFormat() fits the text, styles it and the visible part of the link, and has
 * placeLinkArea() lay the press area over that part. The other setters change one value and call
 * applyFormat() again, which keeps the field, shownLink_ and the press area in step. Link ranges
 * are byte offsets, turned into character indexes by charIndex() when the field needs them.
 */
#include "privacy/elements/PubText.h"

#include "privacy/Bounds.h"
#include "privacy/elements/PubButton.h"
#include "reel/TextField.h"
#include "reel/TextFit.h"
#include "reel/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace privacy::elements {

using privacy::PropertyTable;
using privacy::Value;

namespace {
constexpr double kAdvance = 0.55;    // average glyph advance, in text sizes
constexpr double kLineHeight = 1.25; // line height, in text sizes
constexpr double kDefaultSize = 12;
constexpr double kFloorSize = 10;   // no text is shrunk below this size
constexpr double kFloorShare = 0.5; // nor below half its given size

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such as
// é counts once.
std::size_t codepoints(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The range is tested before the cast because casting an out-of-range double to an integer is
// undefined; such values and NaN give black. The mask drops the top byte: 0xFF112233 becomes
// 0x112233.
std::uint32_t toColor(double d) {
    if (std::isnan(d) || d < 0 || d > 4294967295.0) {
        return 0;
    }
    return static_cast<std::uint32_t>(d) & 0xFFFFFF;
}
} // namespace

PubText::PubText() {
    field_ = std::make_shared<reel::TextField>();
    field_->setSelectable(false);
    field_->setMouseEnabled(false);
    field_->setMultiline(true);
    field_->setWordWrap(true);
    base_.bold = true;
    addChild(field_);
    applyFormat();
}

void PubText::dispose() {
    PubEf::dispose();
    if (linkArea_) {
        linkArea_->dispose();
    }
}

void PubText::applyFormat() {
    reel::TextFormat f = base_;
    // Once set, textColor_ wins over the base colour, whatever the order of the setters.
    if (textColor_) {
        f.color = *textColor_;
    }
    // The text is fitted into its box: shrunk down to a floor, then clipped with an ellipsis.
    // A text whose height the description left open grows downwards as it wraps.
    double given = base_.size.value_or(kDefaultSize);
    reel::TextFit::Options o;
    o.breakLines = false;
    o.maxLines = 1 << 20;
    o.startSize = given;
    // A given size of 30 may shrink to 15; for 16 the half is 8, so the floor is 10.
    o.floorSize = std::max(kFloorSize, std::ceil(given * kFloorShare));
    o.margin = 2 * reel::TextLayout::kGutter;
    o.ellipsis = true;
    const reel::Rect& box = field_->box();
    // With the height left open, 1e6 takes its place, so in practice the width alone limits the
    // text.
    auto fitted = reel::TextFit::fit(shown_, f, box.width, heightGiven_ ? box.height : 1e6, o);
    fittedSize_ = fitted.size;
    f.size = fitted.size;
    field_->setDefaultFormat(f);
    if (field_->text() != fitted.text || field_->isHtml()) {
        field_->setText(fitted.text);
    }
    // The base format goes over the whole text, the link's own style over its characters.
    field_->setTextFormat(f);
    if (!link_) {
        placeLinkArea();
        return;
    }
    // The link shrinks by the same ratio as the text: given 20 and fitted 15 make the scale 0.75,
    // so a link size of 16 shows at 12.
    double scale = given > 0 ? fitted.size / given : 1;
    reel::TextFormat style;
    style.color = linkColor_.value_or(f.color.value_or(0));
    double size = linkSize_.value_or(given);
    style.size = size > 0 ? std::max(1.0, size * scale) : fitted.size;
    style.underline = linkUnderline_;
    linkFormat_ = style;
    // linkFormat_ keeps the link's size before fitting, unlike the style given to the field.
    linkFormat_.size = size > 0 ? size : 0;
    std::size_t shownEnd = std::min(link_->second, fitted.text.size());
    if (fitted.clipped) {
        // The ellipsis is not part of the link.
        shownEnd = std::min(shownEnd, fitted.text.size() - std::strlen(reel::TextFit::kEllipsis));
    }
    // When "see terms here" is clipped after "see te", the link's range 4..9 becomes 4..6. A cut
    // before the link leaves an empty range, not a reversed one.
    shownLink_ = std::make_pair(std::min(link_->first, shownEnd), shownEnd);
    field_->setTextFormat(style, charIndex(shownLink_.first), charIndex(shownLink_.second));
    placeLinkArea();
}

int PubText::charIndex(std::size_t byteOffset) const {
    // Counts in shown_, so an offset into the fitted text gives the right index as long as both
    // texts agree up to it.
    return static_cast<int>(
        codepoints(std::string_view(shown_).substr(0, std::min(byteOffset, shown_.size()))));
}

void PubText::setText(const std::string& text) {
    given_ = text;
    link_.reset();
    linkScript_.clear();
    auto open = text.find("<a");
    auto gt = open == std::string::npos ? std::string::npos : text.find('>', open);
    auto close = gt == std::string::npos ? std::string::npos : text.find("</a>", gt);
    if (open == std::string::npos || gt == std::string::npos || close == std::string::npos) {
        // No complete link: the text is shown as given.
        shown_ = text;
        applyFormat();
        if (linkArea_) {
            linkArea_->setVisible(false);
        }
        return;
    }
    std::string before = text.substr(0, open);
    std::string linkText = text.substr(gt + 1, close - gt - 1);
    std::string after = text.substr(close + 4);
    shown_ = before + linkText + after;
    // With "See " before the tag and "terms" inside it, the link is 4..9 of the shown text, the
    // end exclusive.
    link_ = std::make_pair(before.size(), before.size() + linkText.size());

    // Values from an earlier text's link must not carry over to this one.
    linkColor_.reset();
    linkSize_.reset();
    linkUnderline_ = false;
    // The value is read as exactly eight characters, as in 0x112233; with fewer left in the text,
    // the link takes the text's colour.
    if (auto at = text.find("color="); at != std::string::npos && at + 6 + 8 <= text.size()) {
        linkColor_ = toColor(Value::parseNumber(text.substr(at + 6, 8)));
    }
    if (auto at = text.find("underline="); at != std::string::npos && at + 10 < text.size()) {
        linkUnderline_ = text[at + 10] == '1';
    }
    if (auto at = text.find("textSize="); at != std::string::npos) {
        std::size_t end = at + 9;
        while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.')) {
            ++end;
        }
        double size = Value::parseNumber(text.substr(at + 9, end - at - 9));
        // Without a finite number linkSize_ stays empty and the link follows the text's size.
        if (std::isfinite(size)) {
            linkSize_ = Bounds::textSize(Value::cutToInt(size));
        }
    }
    if (auto at = text.find("onPress=["); at != std::string::npos) {
        // The script ends at the first closing bracket, so it cannot contain one itself.
        auto end = text.find(']', at + 9);
        linkScript_ =
            text.substr(at + 9, end == std::string::npos ? std::string::npos : end - at - 9);
    }
    applyFormat();
}

void PubText::placeLinkArea() {
    // A link without a script is styled but gets no press area. An area left from an earlier text
    // is hidden, not destroyed, and serves the next link that has a script.
    if (!link_ || linkScript_.empty()) {
        if (linkArea_) {
            linkArea_->setVisible(false);
        }
        return;
    }
    if (!linkArea_) {
        linkArea_ = std::make_shared<PubButton>();
        linkArea_->setText("");
        linkArea_->label()->setFieldWidth(2);
        linkArea_->label()->setFieldHeight(2);
        linkArea_->background()->setDefPic("BmpBgDark");
        linkArea_->setAlpha(0);
    }
    linkArea_->setVisible(true);
    // The press area runs from the link's first character to the one after it, as the text is
    // laid out now; a link that ends the text runs to the right edge of its last character.
    int firstIndex = charIndex(shownLink_.first);
    int endIndex = charIndex(shownLink_.second);
    auto first = field_->charBoundaries(firstIndex);
    auto next = field_->charBoundaries(endIndex);
    double left = 0, top = 0, w = 0, h = 0;
    if (first) {
        left = first->x;
        top = first->y;
        h = first->height;
        auto last = field_->charBoundaries(endIndex - 1);
        // From a first character at x 40 to a next one at x 75 the width is 35. If the next one is
        // missing or on another line, the link's last character decides.
        if (next && next->y == first->y) {
            w = next->x - first->x;
            h = next->height;
        } else if (last && last->y == first->y) {
            w = last->right() - first->x;
        } else {
            // A link that wraps: the area covers its part on the first line.
            w = field_->box().right() - reel::TextLayout::kGutter - first->x;
        }
    }
    // Reached when the field gives no boundaries or the link's visible part is empty. The size is
    // then estimated: five characters at size 12 make 5 * 12 * 0.55 = 33 wide and 12 * 1.25 = 15
    // high.
    if (w <= 0 || h <= 0) {
        double size = fittedSize_ > 0 ? fittedSize_ : kDefaultSize;
        std::size_t chars = shownLink_.second > shownLink_.first
                                ? codepoints(std::string_view(shown_).substr(
                                      shownLink_.first, shownLink_.second - shownLink_.first))
                                : 1;
        w = std::max(1.0, static_cast<double>(chars) * size * kAdvance);
        h = size * kLineHeight;
    }
    linkArea_->setPosition(field_->x() + left, field_->y() + top);
    linkArea_->background()->setPicWidth(w);
    linkArea_->background()->setPicHeight(h);
    // Set on each pass, since successive links share the area and it may still hold an older
    // script.
    linkArea_->onPress = linkScript_;
    if (linkArea_->parent() != this) {
        addChild(linkArea_); // above the field
    }
}

void PubText::setTextSize(int size) {
    base_.size = Bounds::textSize(size);
    applyFormat();
}

void PubText::setFont(const std::string& font) {
    if (font == "_sans" || font.empty()) {
        base_.font.reset(); // the device's sans-serif
    } else {
        base_.font = font;
    }
    applyFormat();
}

void PubText::setAlign(const std::string& align) {
    if (align == "center") {
        base_.align = reel::TextFormat::Align::Center;
    } else if (align == "right") {
        base_.align = reel::TextFormat::Align::Right;
    } else {
        base_.align = reel::TextFormat::Align::Left;
    }
    applyFormat();
}

void PubText::setColor(std::uint32_t color) {
    base_.color = color;
    applyFormat();
}

void PubText::setTextColor(std::uint32_t color) {
    textColor_ = color;
    applyFormat();
}

void PubText::setFieldWidth(double w) {
    // A NaN, infinite or negative width is dropped without touching the box or fitting again.
    if (std::isfinite(w) && w >= 0) {
        auto b = field_->box();
        b.width = Bounds::extent(w);
        field_->setBox(b);
        applyFormat();
    }
}

void PubText::setFieldHeight(double h) {
    if (std::isfinite(h) && h >= 0) {
        auto b = field_->box();
        b.height = Bounds::extent(h);
        field_->setBox(b);
        // From here on the text is fitted to the height too; nothing in this class opens it again.
        heightGiven_ = true;
        applyFormat();
    }
}

const PropertyTable& PubText::table() {
    using T = PropertyTable::Type;
    using P = PubText;
    static const PropertyTable t = [] {
        PropertyTable p(&PubEf::table());
        p.add<P>(
            "text", T::Text, [](P& e) { return Value(e.shownText()); },
            [](P& e, const Value& v) { e.setText(v.asText()); });
        // Reads the size asked for, not the fitted one, and 0 when none was set.
        p.add<P>(
            "textSize", T::Int, [](P& e) { return Value(e.baseFormat().size.value_or(0)); },
            [](P& e, const Value& v) { e.setTextSize(v.toInt()); });
        p.add<P>("font", T::Text, {}, [](P& e, const Value& v) { e.setFont(v.asText()); });
        p.add<P>("align", T::Text, {}, [](P& e, const Value& v) { e.setAlign(v.asText()); });
        // A colour here is a number, decimal or "0x"; "#" reads as no number, so black.
        p.add<P>("color", T::Number, {},
                 [](P& e, const Value& v) { e.setColor(toColor(v.asNumber())); });
        p.add<P>("textColor", T::Number, {},
                 [](P& e, const Value& v) { e.setTextColor(toColor(v.asNumber())); });
        p.add<P>(
            "width", T::Number, [](P& e) { return Value(e.field()->box().width); },
            [](P& e, const Value& v) { e.setFieldWidth(v.asNumber()); });
        p.add<P>(
            "height", T::Number, [](P& e) { return Value(e.field()->box().height); },
            [](P& e, const Value& v) { e.setFieldHeight(v.asNumber()); });
        return p;
    }();
    return t;
}

} // namespace privacy::elements

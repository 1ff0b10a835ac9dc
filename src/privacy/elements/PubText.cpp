#include "privacy/elements/PubText.h"

#include "privacy/elements/PubButton.h"
#include "reel/TextField.h"
#include "reel/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace privacy::elements {

using privacy::PropertyTable;
using privacy::Value;

namespace {
constexpr double kAdvance = 0.55;    // average glyph advance, in text sizes
constexpr double kLineHeight = 1.25; // line height, in text sizes
constexpr double kDefaultSize = 12;

std::size_t codepoints(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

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
    if (textColor_) {
        f.color = *textColor_;
    }
    field_->setDefaultFormat(f);
    if (field_->text() != shown_ || field_->isHtml()) {
        field_->setText(shown_);
    }
    // The base format goes over the whole text, over any link style, as its order says.
    field_->setTextFormat(f);
    if (!link_) {
        return;
    }
    reel::TextFormat style;
    style.color = linkFormat_.color;
    if (linkFormat_.size && *linkFormat_.size > 0) {
        style.size = linkFormat_.size;
    }
    style.underline = linkFormat_.underline;
    field_->setTextFormat(style, charIndex(link_->first), charIndex(link_->second));
}

int PubText::charIndex(std::size_t byteOffset) const {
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
    link_ = std::make_pair(before.size(), before.size() + linkText.size());

    linkFormat_ = {};
    linkFormat_.color = base_.color.value_or(0);
    linkFormat_.size = base_.size.value_or(0);
    linkFormat_.underline = false;
    if (auto at = text.find("color="); at != std::string::npos && at + 6 + 8 <= text.size()) {
        linkFormat_.color = toColor(Value::parseNumber(text.substr(at + 6, 8)));
    }
    if (auto at = text.find("underline="); at != std::string::npos && at + 10 < text.size()) {
        linkFormat_.underline = text[at + 10] == '1';
    }
    if (auto at = text.find("textSize="); at != std::string::npos) {
        std::size_t end = at + 9;
        while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.')) {
            ++end;
        }
        double size = Value::parseNumber(text.substr(at + 9, end - at - 9));
        if (std::isfinite(size)) {
            linkFormat_.size = Value::cutToInt(size);
        }
    }
    if (auto at = text.find("onPress=["); at != std::string::npos) {
        auto end = text.find(']', at + 9);
        linkScript_ =
            text.substr(at + 9, end == std::string::npos ? std::string::npos : end - at - 9);
    }
    applyFormat();

    if (linkScript_.empty()) {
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
    // The press area runs from the link's first character to the one after it; a link that
    // ends the text runs to the right edge of its last character.
    auto first = field_->charBoundaries(charIndex(link_->first));
    auto next = field_->charBoundaries(charIndex(link_->second));
    double left = 0, top = 0, w = 0, h = 0;
    if (first) {
        left = first->x;
        top = first->y;
        h = first->height;
        auto last = field_->charBoundaries(charIndex(link_->second) - 1);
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
    if (w <= 0 || h <= 0) {
        double size = base_.size.value_or(kDefaultSize);
        w = std::max(1.0, static_cast<double>(codepoints(linkText)) * size * kAdvance);
        h = size * kLineHeight;
    }
    linkArea_->setPosition(field_->x() + left, field_->y() + top);
    linkArea_->background()->setPicWidth(w);
    linkArea_->background()->setPicHeight(h);
    linkArea_->onPress = linkScript_;
    addChild(linkArea_); // above the field
}

void PubText::setTextSize(int size) {
    base_.size = size;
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
    if (std::isfinite(w) && w >= 0) {
        auto b = field_->box();
        b.width = w;
        field_->setBox(b);
    }
}

void PubText::setFieldHeight(double h) {
    if (std::isfinite(h) && h >= 0) {
        auto b = field_->box();
        b.height = h;
        field_->setBox(b);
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

#include "privacy/elements/PubText.h"

#include "privacy/elements/PubButton.h"
#include "reel/TextField.h"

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

std::string escapeHtml(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string hex6(std::uint32_t c) {
    static const char* digits = "0123456789ABCDEF";
    std::string s = "#";
    for (int shift = 20; shift >= 0; shift -= 4) {
        s += digits[(c >> shift) & 0xF];
    }
    return s;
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
    if (!link_) {
        field_->setText(shown_);
        return;
    }
    // The base format is applied over the link's style: only the link's own attributes that
    // the base does not cover are kept for it.
    auto [from, to] = *link_;
    std::string html = escapeHtml(std::string_view(shown_).substr(0, from));
    std::string linkText = escapeHtml(std::string_view(shown_).substr(from, to - from));
    std::string attrs;
    if (linkFormat_.color) {
        attrs += " color=\"" + hex6(*linkFormat_.color) + "\"";
    }
    if (linkFormat_.size && *linkFormat_.size > 0) {
        attrs += " size=\"" + Value::numberText(*linkFormat_.size) + "\"";
    }
    if (linkFormat_.underline.value_or(false)) {
        linkText = "<u>" + linkText + "</u>";
    }
    html += attrs.empty() ? linkText : "<font" + attrs + ">" + linkText + "</font>";
    html += escapeHtml(std::string_view(shown_).substr(to));
    field_->setHtmlText(html);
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
    CharBox first = charBox(link_->first);
    // A link that ends the text has no character after it: its end is the end of its last
    // character instead.
    CharBox next = charBox(link_->second);
    double w = next.x - first.x;
    if (next.y != first.y || w <= 0) {
        double size = base_.size.value_or(kDefaultSize);
        w = std::max(1.0, static_cast<double>(codepoints(linkText)) * size * kAdvance);
    }
    linkArea_->setPosition(first.x, first.y);
    linkArea_->background()->setPicWidth(w);
    linkArea_->background()->setPicHeight(next.h);
    linkArea_->onPress = linkScript_;
    addChild(linkArea_); // above the field
}

PubText::CharBox PubText::charBox(std::size_t byteOffset) const {
    double size = base_.size.value_or(kDefaultSize);
    if (size <= 0) {
        size = kDefaultSize;
    }
    double advance = size * kAdvance;
    const auto& box = field_->box();
    std::size_t perLine =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(box.width / advance)));
    std::size_t index =
        codepoints(std::string_view(shown_).substr(0, std::min(byteOffset, shown_.size())));
    std::size_t total = codepoints(shown_);
    std::size_t line = index / perLine;
    std::size_t column = index % perLine;
    std::size_t lineChars = std::min(perLine, total - std::min(total, line * perLine));
    double lineWidth = static_cast<double>(lineChars) * advance;
    double offset = 0;
    auto align = base_.align.value_or(reel::TextFormat::Align::Left);
    if (align == reel::TextFormat::Align::Center) {
        offset = (box.width - lineWidth) / 2;
    } else if (align == reel::TextFormat::Align::Right) {
        offset = box.width - lineWidth;
    }
    return {field_->x() + box.x + offset + static_cast<double>(column) * advance,
            field_->y() + box.y + static_cast<double>(line) * size * kLineHeight,
            size * kLineHeight};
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

/*
 * Puts a text element over a picture element and lays the label out from the picture's size. Both
 * parts are complete elements of their own, reachable from scripts as "bg" and "txt", and the
 * button's properties mostly forward to them. The background picture has to be set before the
 * label is placed, because the layout reads its width and height.
 */
#include "privacy/elements/PubButton.h"

#include "privacy/Bounds.h"
#include "reel/TextField.h"

#include <cmath>

namespace privacy::elements {

using privacy::PropertyTable;
using privacy::Value;

PubButton::PubButton() {
    bg_ = std::make_shared<PubPicture>();
    bg_->setName("bg");
    bg_->setDefPic("BmpBtnHoney");
    txt_ = std::make_shared<PubText>();
    txt_->setName("txt");
    // With the mouse off for the label and its children, a press on the text is not caught by the
    // label.
    txt_->setMouseEnabled(false);
    txt_->setMouseChildren(false);
    addChild(bg_);
    addChild(txt_);
    txt_->setText("Accept");
    txt_->setTextSize(DFL_SIZE);
    double bw = bg_->picWidth();
    double bh = bg_->picHeight();
    // The field takes 90% of the background's width, leaving 5% on each side: a width of 200 gives
    // a field of 180 at x = 10.
    txt_->setFieldWidth(0.9 * bw);
    txt_->setFieldHeight(DFL_SIZE + adt);
    txt_->setPosition((bw - 0.9 * bw) / 2, (bh - (DFL_SIZE + adt)) / 2);
    txt_->setColor(0);
    txt_->setAlign("center");
}

void PubButton::dispose() {
    PubEf::dispose();
    // The parts are elements with listeners of their own, which PubEf::dispose() on the button
    // does not reach.
    bg_->dispose();
    txt_->dispose();
}

void PubButton::setText(const std::string& text) {
    txt_->setText(text);
}

void PubButton::setTextSize(int size) {
    // Bounded first, so that the font and the field height use the same size.
    size = Bounds::textSize(size);
    txt_->setTextSize(size);
    double h = size + adt;
    txt_->setFieldHeight(h);
    // For a background 80 high and size 30, the field is 40 high and y is 3 + (80 - 40 - 10) / 2 =
    // 18.
    txt_->setY(3 + (bg_->picHeight() - h - adt) / 2);
}

const PropertyTable& PubButton::table() {
    using T = PropertyTable::Type;
    using P = PubButton;
    static const PropertyTable t = [] {
        PropertyTable p(&PubEf::table());
        p.add<P>(
            "text", T::Text, [](P& e) { return Value(e.label()->shownText()); },
            [](P& e, const Value& v) { e.setText(v.asText()); });
        p.add<P>("textSize", T::Int, {}, [](P& e, const Value& v) { e.setTextSize(v.toInt()); });
        p.add<P>("textColor", T::Text, {}, [](P& e, const Value& v) {
            double d = Value::parseNumber(v.asText());
            // Unreadable or out-of-range text gives black; otherwise the low 24 bits are kept, so
            // "0xFF112233" becomes 0x112233.
            e.label()->setColor(std::isnan(d) || d < 0 || d > 4294967295.0
                                    ? 0
                                    : static_cast<std::uint32_t>(d) & 0xFFFFFF);
        });
        p.add<P>("color", T::Text, {},
                 [](P& e, const Value& v) { e.background()->setColor(v.asText()); });
        p.inner<P>("bg", [](P& e) {
            return std::static_pointer_cast<reel::DisplayObject>(e.background());
        });
        p.inner<P>("txt",
                   [](P& e) { return std::static_pointer_cast<reel::DisplayObject>(e.label()); });
        return p;
    }();
    return t;
}

} // namespace privacy::elements

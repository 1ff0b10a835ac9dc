/*
 * Shows one built-in picture and keeps its wished colour and size apart from it. The setters store
 * the value and apply it to the current picture if there is one; setDefPic() applies the stored
 * values again to each new picture. Properties can therefore come in any order, and a subclass
 * changes only where the art comes from, through make().
 */
#include "privacy/elements/PubPicture.h"

#include "privacy/Bounds.h"
#include "privacy/elements/GM.h"
#include "privacy/elements/PubPicBase.h"

#include <cmath>

namespace privacy::elements {

using privacy::PropertyTable;
using privacy::Value;

std::shared_ptr<reel::DisplayObject> PubPicture::make(const std::string& name) const {
    return PubPicBase::INS().getPic(name);
}

void PubPicture::dispose() {
    PubEf::dispose();
    removeChildren();
    pic_.reset();
}

void PubPicture::setDefPic(const std::string& name) {
    // The old picture goes first, so an unknown new name leaves the element empty rather than
    // showing the previous one.
    if (pic_) {
        removeChild(*pic_);
    }
    pic_ = make(name);
    if (!pic_) {
        return; // an unknown name shows nothing
    }
    pic_->setMouseEnabled(true);
    addChild(pic_);
    // An empty colour means none was set, and the art keeps its own tint.
    if (!color_.empty()) {
        GM::setColorHex(*pic_, color_);
    }
    applySize();
}

void PubPicture::setColor(const std::string& color) {
    color_ = color;
    if (pic_) {
        GM::setColorHex(*pic_, color_);
    }
}

void PubPicture::applySize() {
    if (!pic_) {
        return;
    }
    // Each side is applied only if it was set, so a missing one is left to the picture.
    if (width_) {
        pic_->setWidth(*width_);
    }
    if (height_) {
        pic_->setHeight(*height_);
    }
}

void PubPicture::setPicWidth(double w) {
    // NaN and infinities are ignored and the earlier width stays in force.
    if (std::isfinite(w)) {
        width_ = Bounds::coordinate(w);
        applySize();
    }
}

void PubPicture::setPicHeight(double h) {
    if (std::isfinite(h)) {
        height_ = Bounds::coordinate(h);
        applySize();
    }
}

double PubPicture::picWidth() const {
    // Reads the picture, not the stored wish: with no picture the width is 0 even after
    // setPicWidth(100).
    return pic_ ? pic_->width() : 0;
}
double PubPicture::picHeight() const {
    return pic_ ? pic_->height() : 0;
}

const PropertyTable& PubPicture::table() {
    using T = PropertyTable::Type;
    using P = PubPicture;
    static const PropertyTable t = [] {
        PropertyTable p(&PubEf::table());
        p.add<P>("defPic", T::Text, {}, [](P& e, const Value& v) { e.setDefPic(v.asText()); });
        p.add<P>("color", T::Text, {}, [](P& e, const Value& v) { e.setColor(v.asText()); });
        p.add<P>(
            "width", T::Number, [](P& e) { return Value(e.picWidth()); },
            [](P& e, const Value& v) { e.setPicWidth(v.asNumber()); });
        p.add<P>(
            "height", T::Number, [](P& e) { return Value(e.picHeight()); },
            [](P& e, const Value& v) { e.setPicHeight(v.asNumber()); });
        // Scales the element around the picture, not the picture itself, so it adds to the stored
        // width and height instead of replacing them, and it survives a change of picture.
        p.add<P>("scale", T::Number, {}, [](P& e, const Value& v) {
            if (std::isfinite(v.asNumber())) {
                e.setScale(Bounds::scale(v.asNumber()));
            }
        });
        return p;
    }();
    return t;
}

} // namespace privacy::elements

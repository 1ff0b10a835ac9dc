/*
 * Looks up scriptable properties by name and builds the table common to display objects. find and
 * findInner search a table and then its bases, coerce turns a loose value into the property's
 * type, and the setters made in display expect that converted value.
 */
#include "privacy/PropertyTable.h"

#include "privacy/Bounds.h"
#include "reel/DisplayObject.h"

#include <cmath>

namespace privacy {

// The most derived table is searched first, so its entry hides a base entry of the same name, even
// if it lacks a getter or setter that the base has.
const PropertyTable::Entry* PropertyTable::find(std::string_view name) const {
    for (const PropertyTable* t = this; t != nullptr; t = t->base_) {
        auto it = t->entries_.find(name);
        if (it != t->entries_.end()) {
            return &it->second;
        }
    }
    return nullptr;
}

const PropertyTable::Inner* PropertyTable::findInner(std::string_view name) const {
    for (const PropertyTable* t = this; t != nullptr; t = t->base_) {
        auto it = t->inner_.find(name);
        if (it != t->inner_.end()) {
            return &it->second;
        }
    }
    return nullptr;
}

// For Int, the text "2.9" is cut to 2 and carried as a double. A null Text becomes empty, because
// text() would give "null".
Value PropertyTable::coerce(Type type, const Value& v) {
    switch (type) {
    case Type::Number:
        return v.toNumber();
    case Type::Int:
        return static_cast<double>(v.toInt());
    case Type::Bool:
        return v.toBool();
    case Type::Text:
        return v.isNull() ? std::string() : v.text();
    }
    return v;
}

const PropertyTable& PropertyTable::display() {
    using D = reel::DisplayObject;
    using T = Type;
    // Built once, on first use. The RootTag constructor leaves the base null; the ordinary one
    // defaults its base to display() and would re-enter this initialisation.
    static const PropertyTable table = [] {
        PropertyTable t{RootTag{}};
        auto num = [&t](const char* name, double (D::*get)() const, void (D::*set)(double),
                        double (*bound)(double)) {
            t.add<D>(
                name, T::Number, [get](D& o) { return Value((o.*get)()); },
                [set, bound](D& o, const Value& v) {
                    // NaN or an infinity would poison every transform below the object, and a
                    // huge size every raster and layout.
                    if (std::isfinite(v.asNumber())) {
                        (o.*set)(bound(v.asNumber()));
                    }
                });
        };
        // Rotation and alpha have no range limit, but non-finite values are still dropped.
        auto any = [](double v) { return v; };
        num("x", &D::x, &D::setX, &Bounds::coordinate);
        num("y", &D::y, &D::setY, &Bounds::coordinate);
        num("scaleX", &D::scaleX, &D::setScaleX, &Bounds::scale);
        num("scaleY", &D::scaleY, &D::setScaleY, &Bounds::scale);
        num("rotation", &D::rotation, &D::setRotation, any);
        num("alpha", &D::alpha, &D::setAlpha, any);
        num("width", &D::width, &D::setWidth, &Bounds::extent);
        num("height", &D::height, &D::setHeight, &Bounds::extent);
        t.add<D>(
            "visible", T::Bool, [](D& o) { return Value(o.visible()); },
            [](D& o, const Value& v) { o.setVisible(v.asBool()); });
        return t;
    }();
    return table;
}

} // namespace privacy

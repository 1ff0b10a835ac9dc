#pragma once

#include "privacy/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace reel {
class DisplayObject;
}

namespace privacy {

// The properties a popup description may name on one class of object: name to typed setter
// and getter, and names of inner objects a dotted path can walk through. A class's table
// chains to its base class's table; the root of every chain is the display table (x, y,
// scaleX, scaleY, rotation, alpha, visible, width, height).
//
// Values arrive as loose values and are converted by the property's type before the setter
// sees them: a number from text ("" is 0, other non-numbers NaN), a whole number cut toward
// zero, a flag true for any non-empty text (so 'false' is true), a text in its text form.
class PropertyTable {
public:
    enum class Type { Number, Int, Bool, Text };
    using Getter = std::function<Value(reel::DisplayObject&)>;
    using Setter = std::function<void(reel::DisplayObject&, const Value&)>;
    using Inner = std::function<std::shared_ptr<reel::DisplayObject>(reel::DisplayObject&)>;

    struct Entry {
        Type type = Type::Text;
        Getter get; // empty: write-only
        Setter set; // empty: read-only
    };

    explicit PropertyTable(const PropertyTable* base = &display()) : base_(base) {}

    // Adds a property of class T (the object is cast with static_cast; a table is only ever
    // used for objects of its class).
    template <typename T>
    PropertyTable& add(std::string name, Type type, std::function<Value(T&)> get,
                       std::function<void(T&, const Value&)> set) {
        Entry e;
        e.type = type;
        if (get) {
            e.get = [get](reel::DisplayObject& o) { return get(static_cast<T&>(o)); };
        }
        if (set) {
            e.set = [set](reel::DisplayObject& o, const Value& v) { set(static_cast<T&>(o), v); };
        }
        entries_[std::move(name)] = std::move(e);
        return *this;
    }
    template <typename T>
    PropertyTable& inner(std::string name,
                         std::function<std::shared_ptr<reel::DisplayObject>(T&)> get) {
        inner_[std::move(name)] = [get](reel::DisplayObject& o) { return get(static_cast<T&>(o)); };
        return *this;
    }

    const Entry* find(std::string_view name) const;
    const Inner* findInner(std::string_view name) const;

    static Value coerce(Type type, const Value& v);
    // The table every display object has.
    static const PropertyTable& display();

private:
    struct RootTag {};
    explicit PropertyTable(RootTag) {}

    const PropertyTable* base_ = nullptr;
    std::map<std::string, Entry, std::less<>> entries_;
    std::map<std::string, Inner, std::less<>> inner_;
};

// Implemented by objects that have their own property table.
class Scriptable {
public:
    virtual ~Scriptable() = default;
    virtual const PropertyTable& propertyTable() const = 0;
};

} // namespace privacy

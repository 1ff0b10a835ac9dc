#pragma once

#include "privacy/Value.h"

#include <memory>
#include <optional>
#include <string_view>

namespace reel {
class DisplayObject;
}

namespace privacy {

// Dotted property paths on display objects. Every piece but the last names an inner object
// (from the object's property table, else a named child); the last names a property. A last
// piece "frameS" or "frameP" on a clip sends it to the frame the value names (a number or a
// label) and stops it or plays it on.
class PropertyPath {
public:
    // False when a piece names nothing, or the property cannot be written.
    static bool assign(reel::DisplayObject& target, std::string_view path, const Value& v);
    // Nothing when a piece names nothing, or the property cannot be read.
    static std::optional<Value> read(reel::DisplayObject& target, std::string_view path);

private:
    // The object the last piece applies to, and that piece.
    static std::shared_ptr<reel::DisplayObject> walk(reel::DisplayObject& target,
                                                     std::string_view path, std::string_view& last);
};

} // namespace privacy

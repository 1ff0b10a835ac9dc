/*
 * Resolves a dotted path from a starting object, then writes or reads the property it ends on.
 * assign and read share walk, which steps through the inner objects and hands back the last piece;
 * the property table of the object reached then supplies the accessor and, for writing, the type
 * to convert to.
 */
#include "privacy/PropertyPath.h"

#include "privacy/PropertyTable.h"
#include "reel/Clip.h"

#include <cmath>

namespace privacy {

namespace {
// Objects without a table of their own fall back to the common display properties.
const PropertyTable& tableOf(reel::DisplayObject& o) {
    if (auto* s = dynamic_cast<Scriptable*>(&o)) {
        return s->propertyTable();
    }
    return PropertyTable::display();
}
} // namespace

std::shared_ptr<reel::DisplayObject>
PropertyPath::walk(reel::DisplayObject& target, std::string_view path, std::string_view& last) {
    std::shared_ptr<reel::DisplayObject> at = target.self();
    while (true) {
        auto dot = path.find('.');
        if (dot == std::string_view::npos) {
            last = path;
            return at;
        }
        std::string_view piece = path.substr(0, dot);
        path.remove_prefix(dot + 1);
        std::shared_ptr<reel::DisplayObject> next;
        // A name in the table wins over a child of the same name, and if its getter returns
        // nothing the child is not tried. For "btnMainConsent.scaleX" the loop steps once and
        // leaves "scaleX" as the last piece.
        if (const auto* inner = tableOf(*at).findInner(piece)) {
            next = (*inner)(*at);
        } else if (at->isContainer()) {
            next = static_cast<reel::Container&>(*at).childByName(piece);
        }
        if (!next) {
            return nullptr;
        }
        at = std::move(next);
    }
}

bool PropertyPath::assign(reel::DisplayObject& target, std::string_view path, const Value& v) {
    std::string_view last;
    auto at = walk(target, path, last);
    if (!at) {
        return false;
    }
    if ((last == "frameS" || last == "frameP") && at->isClip()) {
        auto& clip = static_cast<reel::Clip&>(*at);
        bool play = last == "frameP";
        // Text "12" means frame 12, while "end" parses to NaN and is looked up as a label. A label
        // that reads as a number therefore cannot be reached here.
        double n = v.isNumber() ? v.asNumber() : Value::parseNumber(v.text());
        if (std::isnan(n)) {
            if (clip.frameOf(v.text()) == 0) {
                return false;
            }
            play ? clip.gotoAndPlay(v.text()) : clip.gotoAndStop(v.text());
        } else {
            int frame = Value::cutToInt(n);
            play ? clip.gotoAndPlay(frame) : clip.gotoAndStop(frame);
        }
        return true;
    }
    const auto* entry = tableOf(*at).find(last);
    if (entry == nullptr || !entry->set) {
        return false;
    }
    entry->set(*at, PropertyTable::coerce(entry->type, v));
    return true;
}

std::optional<Value> PropertyPath::read(reel::DisplayObject& target, std::string_view path) {
    std::string_view last;
    auto at = walk(target, path, last);
    if (!at) {
        return std::nullopt;
    }
    const auto* entry = tableOf(*at).find(last);
    if (entry == nullptr || !entry->get) {
        return std::nullopt;
    }
    return entry->get(*at);
}

} // namespace privacy

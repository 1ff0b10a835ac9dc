/*
 * Turns a gesture into one line of text: its kind, its points, then what only some kinds carry.
 */
#include "framework/Gesture.h"

#include <cstdio>

namespace framework {

const char* Gesture::kindName(Kind k) {
    switch (k) {
    case Kind::Tap:
        return "tap";
    case Kind::Drag:
        return "drag";
    case Kind::Trace:
        return "trace";
    case Kind::Rub:
        return "rub";
    case Kind::Touch:
        return "touch";
    case Kind::Shake:
        return "shake";
    case Kind::Tilt:
        return "tilt";
    case Kind::Choose:
        return "choose";
    }
    // Reached only by a value outside the enumeration, as each kind returns above.
    return "?";
}

std::string Gesture::describe() const {
    std::string out = kindName(kind);
    char buf[64];
    const char* sep = " ";
    for (const auto& p : points) {
        std::snprintf(buf, sizeof buf, "%s%.0f,%.0f", sep, p.x, p.y);
        out += buf;
        // The first point follows a space, later ones the kind's own separator: a touch of two
        // points reads "touch 100,200 640,384", without the arrow of a drag or trace.
        sep = kind == Kind::Drag || kind == Kind::Trace ? " -> " : " ";
    }
    if (kind == Kind::Rub) {
        std::snprintf(buf, sizeof buf, " %.0f,%.0f %.0fx%.0f for %d moves", area.x, area.y,
                      area.width, area.height, moves);
        out += buf;
    }
    if (!alternatives.empty()) {
        std::snprintf(buf, sizeof buf, " (or %zu others)", alternatives.size());
        out += buf;
    }
    if (kind == Kind::Tilt) {
        // The sign becomes a word: -20 reads "tilt left 20", and 0 counts as right.
        std::snprintf(buf, sizeof buf, " %s %.0f", degrees < 0 ? "left" : "right",
                      degrees < 0 ? -degrees : degrees);
        out += buf;
    }
    return out;
}

} // namespace framework

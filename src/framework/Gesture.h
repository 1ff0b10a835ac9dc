#pragma once

#include "reel/Point.h"
#include "reel/Rect.h"

#include <string>
#include <vector>

namespace framework {

// What a waiting component asks of the player, in stage coordinates. A component says it; the
// autoplay robot turns it into input on the host's input queue, and the display-list dump shows
// it. A value, computed from the component's partner clips each time it is asked for.
struct Gesture {
    enum class Kind {
        Tap,    // points[0]
        Drag,   // points[0] the pick-up point on the item, points[1] the drop point
        Trace,  // points in order, pressed at the first and released at the last
        Rub,    // moves inside area, at least `moves` of them, pressed throughout
        Touch,  // each of points, pressed and released in turn
        Shake,  // accelerometer readings that shake the device
        Tilt,   // the device tilted by `degrees` (negative left, positive right)
        Choose, // one of points (the robot picks one)
    };

    Kind kind = Kind::Tap;
    std::vector<reel::Point> points;
    reel::Rect area{};
    int moves = 0;
    double degrees = 0;
    // Other gestures that complete the wait as well (carry any one of several items). The
    // gesture's own fields are the first of them; the robot picks one by its seed.
    std::vector<Gesture> alternatives;

    static Gesture tap(reel::Point p) { return make(Kind::Tap, {p}); }
    static Gesture drag(reel::Point from, reel::Point to) { return make(Kind::Drag, {from, to}); }
    static Gesture trace(std::vector<reel::Point> pts) { return make(Kind::Trace, std::move(pts)); }
    static Gesture rub(reel::Rect zone, int moves) {
        Gesture g = make(Kind::Rub, {});
        g.area = zone;
        g.moves = moves;
        return g;
    }
    static Gesture touch(std::vector<reel::Point> pts) { return make(Kind::Touch, std::move(pts)); }
    static Gesture shake() { return make(Kind::Shake, {}); }
    static Gesture tilt(double degrees) {
        Gesture g = make(Kind::Tilt, {});
        g.degrees = degrees;
        return g;
    }
    static Gesture choose(std::vector<reel::Point> pts) {
        return make(Kind::Choose, std::move(pts));
    }

    // Any one of `options` (at least one) completes the wait.
    static Gesture anyOf(std::vector<Gesture> options) {
        Gesture g = options.front();
        options.erase(options.begin());
        g.alternatives = std::move(options);
        return g;
    }

    static Gesture make(Kind k, std::vector<reel::Point> pts) {
        Gesture g;
        g.kind = k;
        g.points = std::move(pts);
        return g;
    }

    // "tap", "drag", "trace", "rub", "touch", "shake", "tilt", "choose".
    static const char* kindName(Kind k);
    // One line, e.g. "drag 100,200 -> 640,384" (logs, reports, the dump).
    std::string describe() const;
};

} // namespace framework

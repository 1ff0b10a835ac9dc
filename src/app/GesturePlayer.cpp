#include "app/GesturePlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {

namespace {

using Event = InputScript::Event;
using Kind = framework::Gesture::Kind;

constexpr double kTraceStep = 16; // stage units between two moves of a trace
// A hop between two given points up to this long is one move: such points are the moves the
// gesture asks for (a stroke whose steps must each be longer than 20 units), not a path to fill.
constexpr double kSingleHop = 2 * kTraceStep;

struct Writer {
    std::vector<Event>& out;
    long tick;

    void pointer(const char* kind, reel::Point p) {
        Event e;
        e.tick = tick;
        e.kind = kind;
        e.x = p.x;
        e.y = p.y;
        out.push_back(e);
    }
    void accel(double x, double y, double z) {
        Event e;
        e.tick = tick;
        e.kind = "accel";
        e.x = x;
        e.y = y;
        e.z = z;
        out.push_back(e);
    }
    void tap(reel::Point p) {
        pointer("down", p);
        ++tick;
        pointer("up", p);
    }
};

reel::Point lerp(reel::Point a, reel::Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

} // namespace

int GesturePlayer::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

std::vector<Event> GesturePlayer::play(const framework::Gesture& any, long tick) {
    std::vector<Event> out;
    Writer w{out, tick};
    lastChoice_ = -1;
    // One of several gestures completes the wait: the seed picks which.
    int pick = any.alternatives.empty() ? 0 : between(0, static_cast<int>(any.alternatives.size()));
    const framework::Gesture& g =
        pick == 0 ? any : any.alternatives[static_cast<std::size_t>(pick - 1)];
    if (!any.alternatives.empty()) {
        lastChoice_ = pick;
    }
    switch (g.kind) {
    case Kind::Tap:
        if (!g.points.empty()) {
            w.tap(g.points[0]);
        }
        break;
    case Kind::Choose:
        if (!g.points.empty()) {
            lastChoice_ = between(0, static_cast<int>(g.points.size()) - 1);
            w.tap(g.points[static_cast<std::size_t>(lastChoice_)]);
        }
        break;
    case Kind::Drag: {
        if (g.points.size() < 2) {
            break;
        }
        reel::Point from = g.points[0], to = g.points[1];
        int moves = between(20, 40);
        w.pointer("down", from);
        for (int i = 1; i <= moves; ++i) {
            ++w.tick;
            // Eased: quick in the middle, careful near the drop point.
            double t = double(i) / moves;
            double eased = t * t * (3 - 2 * t);
            w.pointer("move", lerp(from, to, eased));
        }
        ++w.tick;
        w.pointer("up", to);
        break;
    }
    case Kind::Trace: {
        if (g.points.empty()) {
            break;
        }
        w.pointer("down", g.points[0]);
        for (std::size_t i = 1; i < g.points.size(); ++i) {
            reel::Point a = g.points[i - 1], b = g.points[i];
            double length = std::hypot(b.x - a.x, b.y - a.y);
            int steps = length <= kSingleHop
                            ? 1
                            : std::max(1, static_cast<int>(std::ceil(length / kTraceStep)));
            for (int s = 1; s <= steps; ++s) {
                ++w.tick;
                w.pointer("move", lerp(a, b, double(s) / steps));
            }
        }
        ++w.tick;
        w.pointer("up", g.points.back());
        // The finger leaves the screen: the next trace comes onto what it strokes afresh.
        ++w.tick;
        w.pointer("move", {-1, -1});
        break;
    }
    case Kind::Rub: {
        const reel::Rect& r = g.area;
        // Strokes across the middle band of the area, a little lower each time.
        reel::Point left{r.x + r.width * 0.2, r.y + r.height * 0.3};
        reel::Point right{r.x + r.width * 0.8, r.y + r.height * 0.3};
        int moves = std::max(1, g.moves) + 4;
        constexpr int kStroke = 6; // moves from one side to the other
        w.pointer("down", left);
        for (int i = 1; i <= moves; ++i) {
            ++w.tick;
            int leg = (i - 1) / kStroke;
            double t = double((i - 1) % kStroke + 1) / kStroke;
            double band = 0.4 * ((leg % 5) / 4.0);
            reel::Point a = leg % 2 == 0 ? left : right, b = leg % 2 == 0 ? right : left;
            reel::Point p = lerp(a, b, t);
            p.y += r.height * band;
            w.pointer("move", p);
        }
        ++w.tick;
        w.pointer("up", out.back().kind == "move" ? reel::Point{out.back().x, out.back().y} : left);
        break;
    }
    case Kind::Touch:
        for (std::size_t i = 0; i < g.points.size(); ++i) {
            if (i > 0) {
                w.tick += 4;
            }
            w.tap(g.points[i]);
        }
        break;
    case Kind::Shake:
        for (int i = 0; i < 12; ++i) {
            w.accel(i % 2 == 0 ? 1.8 : -1.8, 0.2, 1.0);
            ++w.tick;
        }
        w.accel(0, 0, 1);
        break;
    case Kind::Tilt: {
        // A device turned to its right reads gravity towards its left edge (x < 0).
        double rad = g.degrees * std::numbers::pi / 180;
        for (int i = 0; i < 30; ++i) {
            w.accel(-std::sin(rad), 0, std::cos(rad));
            ++w.tick;
        }
        w.accel(0, 0, 1);
        break;
    }
    }
    return out;
}

} // namespace app

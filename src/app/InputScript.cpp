/*
 * Parses the input script into a flat list of events that each carry their own tick. Each line
 * goes through the same stages: cut the comment, read the tick, read the command's arguments, then
 * check for leftover words and room. A bad line leaves an error and no events, and parsing goes on
 * with the next one. Taps and drags are broken down here into down, move and up, so the code that
 * delivers events needs no notion of them.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace app {

namespace {

// A number as the script writes it: the whole word, finite, within the bound.
bool readNumber(const std::string& word, double& out) {
    std::size_t used = 0;
    try {
        out = std::stod(word, &used);
    } catch (const std::exception&) {
        return false;
    }
    // stod stops at the first character it can't use, so `12px` fails the length test; it also
    // accepts `nan` and `inf`, which isfinite turns away.
    return used == word.size() && std::isfinite(out) && std::abs(out) <= InputScript::kMaxNumber;
}

} // namespace

InputScript InputScript::parse(const std::string& text) {
    InputScript s;
    std::istringstream in(text);
    std::string raw;
    long previous = 0;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        s.errors_.push_back("line " + std::to_string(lineNo) + ": " + why);
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // The cut is made at the first '#' wherever it stands, so a file name can't contain one.
        if (auto hash = raw.find('#'); hash != std::string::npos) {
            raw.resize(hash);
        }
        std::istringstream line(raw);
        std::string when, cmd;
        if (!(line >> when)) {
            continue; // blank or comment
        }
        // A tick is digits after at most one '+', and never passes kMaxTick.
        bool relative = when[0] == '+';
        std::string digits = relative ? when.substr(1) : when;
        long tick = 0;
        // Checked before stol, which throws on text without digits or a number too large for long.
        // kMaxTick itself has ten digits.
        bool ok = !digits.empty() && digits.size() <= 10 &&
                  digits.find_first_not_of("0123456789") == std::string::npos;
        if (ok) {
            long n = std::stol(digits);
            tick = relative ? previous + n : n;
            ok = n <= kMaxTick && tick <= kMaxTick;
        }
        if (!ok) {
            fail("'" + when + "' is not a tick (N or +N, at most " + std::to_string(kMaxTick) +
                 ")");
            continue;
        }
        // Set before the command is read, so a bad command still moves the base: after `10 foo`,
        // `+5` means 15. A line with a bad tick leaves it alone.
        previous = tick;
        if (!(line >> cmd)) {
            fail("a tick without a command");
            continue;
        }
        Event e;
        e.tick = tick;
        e.line = lineNo;
        std::vector<double> n;
        // Reads the next `count` words into `n`. On failure it has already logged the error, so
        // callers just leave `made` empty.
        auto numbers = [&](int count) {
            for (int i = 0; i < count; ++i) {
                std::string word;
                double v = 0;
                if (!(line >> word) || !readNumber(word, v)) {
                    fail("'" + cmd + "' needs " + std::to_string(count) + " numbers" +
                         (word.empty() ? std::string() : ", not '" + word + "'"));
                    return false;
                }
                n.push_back(v);
            }
            return true;
        };
        // The line's events gather here first, so that a late error can drop them together.
        std::vector<Event> made;
        if (cmd == "down" || cmd == "move" || cmd == "up") {
            if (numbers(2)) {
                e.kind = cmd, e.x = n[0], e.y = n[1];
                made.push_back(e);
            }
        } else if (cmd == "tap") {
            if (numbers(2)) {
                e.x = n[0], e.y = n[1];
                e.kind = "down";
                made.push_back(e);
                e.kind = "up";
                made.push_back(e);
            }
        } else if (cmd == "drag") {
            if (!numbers(5)) {
                // logged
            } else if (n[4] < 1 || n[4] > kMaxDragSteps || n[4] != std::floor(n[4]) ||
                       tick + static_cast<long>(n[4]) > kMaxTick) {
                fail("a drag takes 1 to " + std::to_string(kMaxDragSteps) +
                     " whole steps within the last tick");
            } else {
                // `20 drag 0 0 100 50 4` gives down at tick 20, moves at 21 to 24, the first to
                // (25, 12.5) and the last to (100, 50), and up at 24. `previous` stays 20, so a
                // following `+1` lands at 21, in the middle of the drag.
                int steps = static_cast<int>(n[4]);
                e.kind = "down", e.x = n[0], e.y = n[1];
                made.push_back(e);
                for (int i = 1; i <= steps; ++i) {
                    double t = double(i) / steps;
                    Event m = e;
                    m.kind = "move";
                    m.tick = tick + i;
                    m.x = n[0] + (n[2] - n[0]) * t;
                    m.y = n[1] + (n[3] - n[1]) * t;
                    made.push_back(m);
                }
                Event u = e;
                u.kind = "up", u.tick = tick + steps, u.x = n[2], u.y = n[3];
                made.push_back(u);
            }
        } else if (cmd == "key" || cmd == "screenshot" || cmd == "dump") {
            if (line >> e.text) {
                e.kind = cmd;
                made.push_back(e);
            } else {
                fail("'" + cmd + "' needs a " + (cmd == "key" ? "key name" : "file"));
            }
        } else if (cmd == "activate" || cmd == "deactivate" || cmd == "exiting") {
            e.kind = cmd;
            made.push_back(e);
        } else if (cmd == "accel") {
            if (numbers(3)) {
                e.kind = cmd, e.x = n[0], e.y = n[1], e.z = n[2];
                made.push_back(e);
            }
        } else {
            fail("unknown command '" + cmd + "'");
        }
        // Looked at only when the command made events; otherwise its own error is enough for the
        // line.
        if (std::string extra; !made.empty() && line >> extra) {
            fail("'" + extra + "' after the '" + cmd + "' command");
            made.clear();
        }
        // Ends the parse: this line adds nothing and later lines aren't read, but the events
        // gathered before it stay.
        if (s.events_.size() + made.size() > kMaxEvents) {
            fail("the script makes more than " + std::to_string(kMaxEvents) + " events");
            break;
        }
        s.events_.insert(s.events_.end(), made.begin(), made.end());
    }
    // Needed because absolute ticks may go back and a drag reaches past the lines after it.
    std::stable_sort(s.events_.begin(), s.events_.end(),
                     [](const Event& a, const Event& b) { return a.tick < b.tick; });
    return s;
}

} // namespace app

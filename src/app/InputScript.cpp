#include "app/InputScript.h"

#include <algorithm>
#include <sstream>

namespace app {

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
        if (auto hash = raw.find('#'); hash != std::string::npos) {
            raw.resize(hash);
        }
        std::istringstream line(raw);
        std::string when, cmd;
        if (!(line >> when)) {
            continue; // blank or comment
        }
        long tick = 0;
        try {
            std::size_t used = 0;
            bool relative = when[0] == '+';
            long n = std::stol(relative ? when.substr(1) : when, &used);
            if (used != when.size() - (relative ? 1 : 0) || n < 0) {
                throw std::invalid_argument(when);
            }
            tick = relative ? previous + n : n;
        } catch (const std::exception&) {
            fail("'" + when + "' is not a tick (N or +N)");
            continue;
        }
        previous = tick;
        if (!(line >> cmd)) {
            fail("a tick without a command");
            continue;
        }
        Event e;
        e.tick = tick;
        e.line = lineNo;
        auto numbers = [&](int count, std::vector<double>& out) {
            double v = 0;
            for (int i = 0; i < count; ++i) {
                if (!(line >> v)) {
                    fail("'" + cmd + "' needs " + std::to_string(count) + " numbers");
                    return false;
                }
                out.push_back(v);
            }
            return true;
        };
        std::vector<double> n;
        if (cmd == "down" || cmd == "move" || cmd == "up") {
            if (numbers(2, n)) {
                e.kind = cmd, e.x = n[0], e.y = n[1];
                s.events_.push_back(e);
            }
        } else if (cmd == "tap") {
            if (numbers(2, n)) {
                e.x = n[0], e.y = n[1];
                e.kind = "down";
                s.events_.push_back(e);
                e.kind = "up";
                s.events_.push_back(e);
            }
        } else if (cmd == "drag") {
            if (numbers(5, n)) {
                int steps = std::max(1, static_cast<int>(n[4]));
                e.kind = "down", e.x = n[0], e.y = n[1];
                s.events_.push_back(e);
                for (int i = 1; i <= steps; ++i) {
                    double t = double(i) / steps;
                    Event m = e;
                    m.kind = "move";
                    m.tick = tick + i;
                    m.x = n[0] + (n[2] - n[0]) * t;
                    m.y = n[1] + (n[3] - n[1]) * t;
                    s.events_.push_back(m);
                }
                Event u = e;
                u.kind = "up", u.tick = tick + steps, u.x = n[2], u.y = n[3];
                s.events_.push_back(u);
            }
        } else if (cmd == "key" || cmd == "screenshot" || cmd == "dump") {
            if (line >> e.text) {
                e.kind = cmd;
                s.events_.push_back(e);
            } else {
                fail("'" + cmd + "' needs a " + (cmd == "key" ? "key name" : "file"));
            }
        } else if (cmd == "activate" || cmd == "deactivate" || cmd == "exiting") {
            e.kind = cmd;
            s.events_.push_back(e);
        } else if (cmd == "accel") {
            if (numbers(3, n)) {
                e.kind = cmd, e.x = n[0], e.y = n[1], e.z = n[2];
                s.events_.push_back(e);
            }
        } else {
            fail("unknown command '" + cmd + "'");
        }
    }
    std::stable_sort(s.events_.begin(), s.events_.end(),
                     [](const Event& a, const Event& b) { return a.tick < b.tick; });
    return s;
}

} // namespace app

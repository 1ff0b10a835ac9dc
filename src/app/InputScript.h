#pragma once

#include <string>
#include <vector>

namespace app {

// Scripted input for a run (--input): one event per line, "#" starts a comment. A line is a tick
// and a command; the tick is absolute ("120") or relative to the previous line ("+5"). Events of
// a tick are delivered in file order at the start of that tick. Coordinates are stage units.
//   120 tap 640 384                 press and release on the same tick
//   +1  down X Y | move X Y | up X Y
//   +10 drag X1 Y1 X2 Y2 N          press, N moves over N ticks, release at the end
//   +5  key NAME                    back, menu, search or a key name
//   +5  activate | deactivate | exiting
//   +5  accel X Y Z                 one accelerometer reading, in g
//   +5  screenshot FILE.png         the stage now
//   +5  dump FILE.json              the display list now
//
// A malformed line is an error naming it: a tick that is not N or +N or passes kMaxTick, a
// number that is no finite number within kMaxNumber, a drag of more than kMaxDragSteps steps,
// a word left over after the command, a script of more than kMaxEvents events in all.
class InputScript {
public:
    static constexpr long kMaxTick = 1'000'000'000; // over a year at 30 ticks a second
    static constexpr int kMaxDragSteps = 100'000;
    static constexpr double kMaxNumber = 1e9;
    static constexpr std::size_t kMaxEvents = 1'000'000;

    struct Event {
        long tick = 0;
        // down, move, up, key, activate, deactivate, exiting, accel, screenshot, dump
        std::string kind;
        double x = 0, y = 0, z = 0;
        std::string text; // key name or file
        int line = 0;
    };

    // Parses a script; errors name the line. Events come out sorted by tick, file order kept.
    static InputScript parse(const std::string& text);

    const std::vector<Event>& events() const { return events_; }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::vector<Event> events_;
    std::vector<std::string> errors_;
};

} // namespace app

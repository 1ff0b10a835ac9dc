#pragma once

#include "app/InputScript.h"

#include <map>
#include <optional>

namespace app {

// The host's queue of timed input: the --input script's events and the autoplay robot's, taken
// at step 1 of their tick. Events of one tick come out in the order they were added.
class InputQueue {
public:
    void add(InputScript::Event e);
    void add(const InputScript& script);
    // The next event due at or before `tick`, taken off the queue; nullopt when none is due.
    std::optional<InputScript::Event> takeDue(long tick);
    bool empty() const { return events_.empty(); }
    // The tick of the last queued event (0 when empty).
    long lastTick() const { return events_.empty() ? 0 : events_.rbegin()->first; }

private:
    std::multimap<long, InputScript::Event> events_;
};

} // namespace app

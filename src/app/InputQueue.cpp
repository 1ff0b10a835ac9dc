/*
 * Keeps timed events in a multimap by tick, so the earliest is at the front.
 */
#include "app/InputQueue.h"

namespace app {

void InputQueue::add(InputScript::Event e) {
    long tick = e.tick;
    events_.emplace(tick, std::move(e)); // after those of the same tick
}

void InputQueue::add(const InputScript& script) {
    for (const auto& e : script.events()) {
        add(e);
    }
}

std::optional<InputScript::Event> InputQueue::takeDue(long tick) {
    // Overdue events count as due: with ticks 5 and 7 queued, takeDue(6) gives 5's.
    if (events_.empty() || events_.begin()->first > tick) {
        return std::nullopt;
    }
    auto e = std::move(events_.begin()->second);
    events_.erase(events_.begin());
    return e;
}

} // namespace app

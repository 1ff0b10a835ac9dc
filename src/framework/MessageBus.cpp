/*
 * One bus serves the whole program: the outermost send() delivers until the queue is empty, while
 * a send() from a handler only queues its message and returns before it is delivered.
 */
#include "framework/MessageBus.h"

namespace framework {

MessageBus& MessageBus::instance() {
    static MessageBus bus;
    return bus;
}

void MessageBus::subscribe(std::string_view name, reel::Listener handler, int priority) {
    dispatcher_.addEventListener(name, std::move(handler), false, priority);
}

void MessageBus::unsubscribe(std::string_view name, const reel::Listener& handler) {
    dispatcher_.removeEventListener(name, handler);
}

bool MessageBus::hasSubscribers(std::string_view name) const {
    return dispatcher_.hasEventListener(name);
}

void MessageBus::send(std::string_view name, Message::Data data, std::string dataType,
                      std::string forward) {
    queue_.emplace_back(name, std::move(data), std::move(dataType), std::move(forward));
    if (delivering_) {
        return; // delivered after the current message, in order
    }
    delivering_ = true;
    while (!queue_.empty()) {
        // Moved out of the queue before dispatch, since a handler may send more or call reset().
        Message m = std::move(queue_.front());
        queue_.pop_front();
        dispatcher_.dispatchEvent(m);
    }
    delivering_ = false;
}

// Leaves delivering_ alone: after a call from a handler, the loop in send() finds the queue empty
// and clears the flag itself.
void MessageBus::reset() {
    dispatcher_.removeAllListeners();
    queue_.clear();
}

} // namespace framework

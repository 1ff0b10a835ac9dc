#pragma once

#include "framework/Message.h"
#include "reel/EventDispatcher.h"

#include <deque>
#include <string_view>

namespace framework {

// The game's message bus. Handlers subscribe by message name (listener identity as everywhere:
// reel::Listener). Messages are delivered in the order they are sent: a message sent while
// another is being delivered waits until that delivery is done. A message without subscribers
// is dropped.
class MessageBus {
public:
    static MessageBus& instance();

    void subscribe(std::string_view name, reel::Listener handler, int priority = 0);
    void unsubscribe(std::string_view name, const reel::Listener& handler);
    bool hasSubscribers(std::string_view name) const;
    void send(std::string_view name, Message::Data data = {}, std::string dataType = {},
              std::string forward = {});

    // Drops every subscription and anything queued (tests, and a restart of the game).
    void reset();

private:
    MessageBus() = default;

    reel::EventDispatcher dispatcher_;
    std::deque<Message> queue_;
    bool delivering_ = false;
};

} // namespace framework

#pragma once

#include "reel/EventDispatcher.h"
#include "reel/Listener.h"

#include <memory>
#include <string>
#include <vector>

namespace steps {

// A list of listener registrations that its owner removes in one call. Two registrations are
// equal when dispatcher, event type, listener and capture flag are equal; an equal one is
// listed once. Dispatchers are held weakly: one that is gone is skipped on removal.
class EventMap {
public:
    EventMap() = default;
    ~EventMap() = default; // the owner empties it in its dispose()
    EventMap(const EventMap&) = delete;
    EventMap& operator=(const EventMap&) = delete;

    void addListener(const std::shared_ptr<reel::EventDispatcher>& dispatcher,
                     const std::string& eventType, const reel::Listener& listener,
                     bool useCapture = false, int priority = 0);
    void removeListener(const std::shared_ptr<reel::EventDispatcher>& dispatcher,
                        const std::string& eventType, const reel::Listener& listener,
                        bool useCapture = false);
    void removeAllListener();
    std::size_t size() const { return list_.size(); }

private:
    struct Registration {
        std::weak_ptr<reel::EventDispatcher> dispatcher;
        const reel::EventDispatcher* key;
        std::string type;
        reel::Listener listener;
        bool capture;
    };

    std::vector<Registration> list_;
};

} // namespace steps

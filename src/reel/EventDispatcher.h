#pragma once

#include "reel/Event.h"
#include "reel/Listener.h"

#include <memory>
#include <string_view>
#include <vector>

namespace reel {

// Holds listeners per event type and delivers events to them.
//
// Order: higher priority first, then registration order. A listener added twice for the same
// type and phase is kept once. During a dispatch, a listener added to the current object is not
// called for that dispatch, and a listener removed is not called after its removal.
class EventDispatcher {
public:
    EventDispatcher() = default;
    virtual ~EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListener(std::string_view type, Listener listener, bool useCapture = false,
                          int priority = 0);
    void removeEventListener(std::string_view type, const Listener& listener,
                             bool useCapture = false);
    bool hasEventListener(std::string_view type) const;
    void removeAllListeners();

    // Dispatches through the propagation path (display parents, when this is a display
    // object). Returns false when a listener prevented the default action.
    bool dispatchEvent(Event& event);
    // Convenience for plain events.
    bool dispatchEvent(std::string_view type, bool bubbles = false);

    // Expires when this dispatcher is destroyed; member listeners watch it (see Listener).
    std::weak_ptr<const void> lifetimeToken() const;

protected:
    // The next object up the propagation path; display objects return their parent.
    virtual EventDispatcher* propagationParent() const { return nullptr; }
    // Called when the first listener of a type is added or the last removed.
    virtual void listenersChanged(std::string_view /*type*/) {}
    // A reference that keeps this dispatcher alive while an event travels through it (display
    // objects are shared; a listener may drop the last other owner of an object on the path).
    virtual std::shared_ptr<const void> keepAlive() const { return nullptr; }

private:
    struct Entry {
        std::string type;
        Listener listener;
        bool capture;
        int priority;
        bool removed = false;
    };

    void deliver(Event& event, bool capturePhase);
    // Drops member listeners whose owners are gone.
    void prune();

    std::vector<std::shared_ptr<Entry>> entries_;
    mutable std::shared_ptr<const bool> lifetime_; // made when first asked for
};

} // namespace reel

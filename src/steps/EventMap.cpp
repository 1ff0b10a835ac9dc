/*
 * Attaches listeners to dispatchers and keeps a record of them, so that removing them later needs
 * no arguments. addListener and removeListener change the dispatcher first and list_ second, and a
 * null dispatcher changes neither. removeAllListener drains the list from the front.
 */
#include "steps/EventMap.h"

#include <algorithm>

namespace steps {

void EventMap::addListener(const std::shared_ptr<reel::EventDispatcher>& dispatcher,
                           const std::string& eventType, const reel::Listener& listener,
                           bool useCapture, int priority) {
    if (!dispatcher) {
        return;
    }
    // Runs even for a registration already listed, so the dispatcher sees the repeated call and
    // its priority, while list_ keeps one entry.
    dispatcher->addEventListener(eventType, listener, useCapture, priority);
    bool listed = std::any_of(list_.begin(), list_.end(), [&](const Registration& r) {
        return r.key == dispatcher.get() && r.type == eventType && r.listener == listener &&
               r.capture == useCapture;
    });
    if (!listed) {
        list_.push_back({dispatcher, dispatcher.get(), eventType, listener, useCapture});
    }
}

void EventMap::removeListener(const std::shared_ptr<reel::EventDispatcher>& dispatcher,
                              const std::string& eventType, const reel::Listener& listener,
                              bool useCapture) {
    if (!dispatcher) {
        return;
    }
    dispatcher->removeEventListener(eventType, listener, useCapture);
    auto it = std::find_if(list_.begin(), list_.end(), [&](const Registration& r) {
        return r.key == dispatcher.get() && r.type == eventType && r.listener == listener &&
               r.capture == useCapture;
    });
    if (it != list_.end()) {
        list_.erase(it);
    }
}

void EventMap::removeAllListener() {
    while (!list_.empty()) {
        // The entry leaves the list before its dispatcher is called, so the loop ends even when
        // the dispatcher is gone.
        Registration r = std::move(list_.front());
        list_.erase(list_.begin());
        if (auto d = r.dispatcher.lock()) {
            d->removeEventListener(r.type, r.listener, r.capture);
        }
    }
}

} // namespace steps

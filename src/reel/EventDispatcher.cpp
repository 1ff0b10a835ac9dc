/*
 * Keeps one priority-sorted list of listeners for every event type and carries an event from the
 * outermost parent down to the target and, if it bubbles, back up again. Entries are shared and
 * flagged when removed, so a delivery working on a copied list still notices removals made by the
 * listeners it calls. Entries whose owner is gone are swept out when a listener is added or when a
 * call reports it, and subclasses hear through listenersChanged when a type gains its first
 * listener or loses its last.
 */
#include "reel/EventDispatcher.h"

#include <algorithm>

namespace reel {

void EventDispatcher::addEventListener(std::string_view type, Listener listener, bool useCapture,
                                       int priority) {
    if (!listener) {
        return;
    }
    // Dead entries must go first: one of the same type would make the new listener look like the
    // second, and listenersChanged would not run.
    prune();
    for (const auto& e : entries_) {
        if (!e->removed && e->type == type && e->capture == useCapture && e->listener == listener) {
            return;
        }
    }
    bool first = !hasEventListener(type);
    auto entry = std::make_shared<Entry>(
        Entry{std::string(type), std::move(listener), useCapture, priority});
    // Keep entries sorted by priority, stable for equal priorities.
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e->priority < priority; });
    // With priorities 5, 0, 0 in the list, a new 0 goes to the end and a new 3 goes before the
    // first 0.
    entries_.insert(at, std::move(entry));
    if (first) {
        listenersChanged(type);
    }
}

void EventDispatcher::removeEventListener(std::string_view type, const Listener& listener,
                                          bool useCapture) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->type == type && e->capture == useCapture && e->listener == listener;
    });
    if (it == entries_.end()) {
        return;
    }
    (*it)->removed = true;
    // The flag set above outlives the erase in any snapshot that still shares the entry.
    entries_.erase(it);
    if (!hasEventListener(type)) {
        listenersChanged(type);
    }
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->type == type; });
}

void EventDispatcher::removeAllListeners() {
    std::vector<std::string> types;
    // Type names are copied out so that the notifications start only after the list is empty.
    for (auto& e : entries_) {
        e->removed = true;
        types.push_back(e->type);
    }
    entries_.clear();
    for (const auto& t : types) {
        listenersChanged(t);
    }
}

bool EventDispatcher::dispatchEvent(std::string_view type, bool bubbles) {
    Event e(type, bubbles);
    return dispatchEvent(e);
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    event.stopped_ = event.stoppedNow_ = false;

    std::vector<EventDispatcher*> path; // parents, nearest first
    // The path is fixed before any listener runs, so reparenting during the dispatch changes
    // nothing. It holds bare pointers, hence the references gathered in alive.
    std::vector<std::shared_ptr<const void>> alive{keepAlive()};
    for (auto* p = propagationParent(); p != nullptr; p = p->propagationParent()) {
        path.push_back(p);
        alive.push_back(p->keepAlive());
    }

    event.phase_ = Event::Phase::Capture;
    // For a parent A inside B, capture visits B then A, and the bubble loop below visits A then B.
    for (auto it = path.rbegin(); it != path.rend() && !event.stopped_; ++it) {
        (*it)->deliver(event, true);
    }
    if (!event.stopped_) {
        event.phase_ = Event::Phase::Target;
        deliver(event, true);
        // stopped_ ends the walk between objects but leaves the target's second pass running;
        // stoppedNow_ cancels that too.
        if (!event.stoppedNow_) {
            deliver(event, false);
        }
    }
    if (event.bubbles_) {
        event.phase_ = Event::Phase::Bubble;
        for (auto* p : path) {
            if (event.stopped_) {
                break;
            }
            p->deliver(event, false);
        }
    }
    event.phase_ = Event::Phase::None;
    event.currentTarget_ = nullptr;
    return !event.defaultPrevented_;
}

void EventDispatcher::deliver(Event& event, bool capturePhase) {
    // At the target this runs twice: capture listeners first, then the others.
    std::vector<std::shared_ptr<Entry>> snapshot;
    // Matches are copied because a listener may add or remove entries, which would invalidate
    // iterators into entries_.
    for (const auto& e : entries_) {
        if (e->capture == capturePhase && e->type == event.type()) {
            snapshot.push_back(e);
        }
    }
    if (snapshot.empty()) {
        return;
    }
    event.currentTarget_ = this;
    for (const auto& e : snapshot) {
        if (e->removed) {
            continue;
        }
        // The snapshot keeps the entry alive if it is erased meanwhile.
        if (!e->listener(event)) {
            prune(); // its owner is gone
        }
        if (event.stoppedNow_) {
            break;
        }
    }
}

void EventDispatcher::prune() {
    std::vector<std::string> types;
    std::erase_if(entries_, [&](const auto& e) {
        if (!e->listener.gone()) {
            return false;
        }
        e->removed = true;
        types.push_back(e->type);
        return true;
    });
    // Overrides run after the erase has finished, so they may change the list themselves.
    for (const auto& t : types) {
        if (!hasEventListener(t)) {
            listenersChanged(t);
        }
    }
}

std::weak_ptr<const void> EventDispatcher::lifetimeToken() const {
    if (!lifetime_) {
        lifetime_ = std::make_shared<const bool>(true);
    }
    return lifetime_;
}

} // namespace reel

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// A list of listeners with identities: add() returns a handle that remove() takes. Emitting
// calls the listeners in registration order; adding or removing listeners during an emit is
// safe (a listener added during an emit is first called by the next one).
template <typename... Args> class Signal {
public:
    using Handle = std::uint64_t;
    using Listener = std::function<void(Args...)>;

    Handle add(Listener fn) {
        auto entry = std::make_shared<Entry>(Entry{++last_, std::move(fn), true});
        entries_.push_back(entry);
        return entry->handle;
    }

    bool remove(Handle handle) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->handle == handle) {
                (*it)->live = false;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    void clear() {
        for (auto& e : entries_) {
            e->live = false;
        }
        entries_.clear();
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void emit(Args... args) const {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e->live && e->fn) {
                e->fn(args...);
            }
        }
    }

private:
    struct Entry {
        Handle handle;
        Listener fn;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Handle last_ = 0;
};

} // namespace platform

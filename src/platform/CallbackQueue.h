#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Completions waiting for the game thread. Any thread may post; the owner's poll() drains the
// queue on the game thread. A drain runs only what was queued when it began, so a completion
// that posts another one never keeps poll() from returning.
class CallbackQueue {
public:
    void post(std::function<void()> fn);
    // Runs the queued completions in posting order; returns how many ran.
    std::size_t drain();
    std::size_t size() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

} // namespace platform

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>

namespace reel {

// One-shot delays and repeating intervals on the stage clock. Due tasks run at tick step 2, in
// due-time order (ties in the order they were scheduled). Handles cancel; 0 is never a handle.
class Scheduler {
public:
    using Handle = std::uint64_t;

    double now() const { return now_; }

    Handle delay(double ms, std::function<void()> fn);
    Handle interval(double ms, std::function<void()> fn);
    // False when the handle is not pending (already run, cancelled or unknown).
    bool cancel(Handle handle);
    bool pending(Handle handle) const { return index_.count(handle) != 0; }
    std::size_t size() const { return index_.size(); }

    // Moves the clock to `nowMs` and runs every task due by then.
    void runDue(double nowMs);

private:
    using Key = std::pair<double, std::uint64_t>; // due time, order of scheduling
    struct Task {
        Handle handle;
        double period; // 0 for a one-shot delay
        std::function<void()> fn;
    };

    Handle schedule(double due, double period, std::function<void()> fn, Handle reuse);

    double now_ = 0;
    std::uint64_t seq_ = 0;
    Handle nextHandle_ = 0;
    std::map<Key, Task> queue_;
    std::unordered_map<Handle, Key> index_;
};

} // namespace reel

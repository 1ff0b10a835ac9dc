#include "reel/Scheduler.h"

#include <algorithm>

namespace reel {

Scheduler::Handle Scheduler::delay(double ms, std::function<void()> fn) {
    return schedule(now_ + std::max(0.0, ms), 0, std::move(fn), 0);
}

Scheduler::Handle Scheduler::interval(double ms, std::function<void()> fn) {
    // An interval shorter than a millisecond would spin; a tick is the finest it can run anyway.
    double period = std::max(1.0, ms);
    return schedule(now_ + period, period, std::move(fn), 0);
}

Scheduler::Handle Scheduler::schedule(double due, double period, std::function<void()> fn,
                                      Handle reuse) {
    Handle h = reuse != 0 ? reuse : ++nextHandle_;
    Key key{due, ++seq_};
    queue_.emplace(key, Task{h, period, std::move(fn)});
    index_[h] = key;
    return h;
}

bool Scheduler::cancel(Handle handle) {
    auto it = index_.find(handle);
    if (it == index_.end()) {
        return false;
    }
    queue_.erase(it->second);
    index_.erase(it);
    return true;
}

void Scheduler::runDue(double nowMs) {
    now_ = std::max(now_, nowMs);
    while (!queue_.empty() && queue_.begin()->first.first <= now_) {
        auto node = queue_.extract(queue_.begin());
        Key key = node.key();
        Task task = std::move(node.mapped());
        index_.erase(task.handle);
        if (task.period > 0) {
            // Re-armed before it runs, so the task can cancel itself through its handle.
            schedule(key.first + task.period, task.period, task.fn, task.handle);
        }
        task.fn();
    }
}

} // namespace reel

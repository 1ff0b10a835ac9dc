/*
 * Hands functions from posting threads to the draining one, with one mutex guarding the queue.
 */
#include "platform/CallbackQueue.h"

namespace platform {

void CallbackQueue::post(std::function<void()> fn) {
    if (!fn) {
        return;
    }
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

std::size_t CallbackQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The lock covers only the swap, so a running function can call post() without a deadlock.
        batch.swap(queue_);
    }
    for (auto& fn : batch) {
        fn();
    }
    return batch.size();
}

std::size_t CallbackQueue::size() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void CallbackQueue::clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

} // namespace platform

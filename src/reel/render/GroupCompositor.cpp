/*
 * A job goes from submit() through queue_ to the worker in run(), then through finished_ to
 * collect(). The mutex guards both lists and the two flags; busy_ is touched without it, so the
 * worker must stay off it.
 */
#include "reel/render/GroupCompositor.h"

#include "reel/DisplayObject.h"
#include "reel/render/Raster.h"
#include "reel/render/RasterCache.h"

namespace reel::render {

// Jobs still queued are dropped, but a picture being composed is finished before the join returns.
GroupCompositor::~GroupCompositor() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void GroupCompositor::submit(const DisplayObject& group, std::uint64_t signature,
                             CompositePlan plan) {
    busy_.insert(&group);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({&group, group.weak_from_this(), signature, std::move(plan), nullptr});
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
        }
    }
    wake_.notify_one();
}

void GroupCompositor::collect(RasterCache& cache) {
    std::vector<Job> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(finished_);
    }
    for (Job& job : done) {
        // Erased even if the group died or got no picture, or a later object at that address would
        // count as busy.
        busy_.erase(job.key);
        auto group = job.guard.lock();
        if (group && group.get() == job.key && job.picture) {
            cache.keepGroup(*group, job.signature, job.plan.scaleX, job.plan.scaleY,
                            std::move(job.picture));
        }
    }
}

void GroupCompositor::wait() {
    std::unique_lock lock(mutex_);
    // The queue is already empty while the last job is composed, hence working_.
    idle_.wait(lock, [this] { return queue_.empty() && !working_; });
}

void GroupCompositor::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) {
            return;
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        working_ = true;
        // Unlocked, so submit() and collect() need not wait for compose().
        lock.unlock();
        job.picture = job.plan.compose();
        lock.lock();
        finished_.push_back(std::move(job));
        working_ = false;
        idle_.notify_all();
    }
}

} // namespace reel::render

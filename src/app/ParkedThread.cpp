/*
 * Starts a thread that sleeps until `given_` is set, then runs the job or ends.
 */
#include "app/ParkedThread.h"

#include <utility>

namespace app {

ParkedThread::ParkedThread() {
    thread_ = std::thread([this] {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            // The predicate also covers a job given before the thread gets here.
            changed_.wait(lock, [this] { return given_; });
            job = std::move(job_);
        }
        if (job) {
            // Runs unlocked, so the job doesn't hold up callers of `run`.
            job();
        }
    });
}

ParkedThread::~ParkedThread() {
    {
        std::lock_guard lock(mutex_);
        given_ = true; // without a job, the thread just ends
    }
    changed_.notify_all();
    join();
}

void ParkedThread::run(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (given_) {
            return;
        }
        job_ = std::move(job);
        given_ = true;
    }
    changed_.notify_all();
}

// Blocks until `run` or the destructor has set `given_`.
void ParkedThread::join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace app

/*
 * Runs jobs on pool threads and hands each completion to a queue that poll() drains on the
 * caller's thread. mutex_ guards the job list, the stop flag and the pending count.
 */
#include "platform/Worker.h"

#include "platform/Log.h"

#include <algorithm>
#include <exception>

namespace platform {

Worker::Worker(int threads) {
    int count = std::clamp(threads, 1, 2);
    for (int i = 0; i < count; ++i) {
        threads_.emplace_back([this] { loop(); });
    }
}

Worker::~Worker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) {
        t.join();
    }
}

void Worker::submit(std::function<void()> job, std::function<void()> done) {
    {
        std::lock_guard lock(mutex_);
        ++pending_;
        jobs_.push_back([this, job = std::move(job), done = std::move(done)]() mutable {
            try {
                if (job) {
                    job();
                }
            } catch (const std::exception& e) {
                Log::line("[Worker] job failed: ", e.what());
            } catch (...) {
                Log::line("[Worker] job failed");
            }
            // Posted after a failed job too, so done() runs either way and the pending count still
            // comes down.
            done_.post([this, done = std::move(done)] {
                {
                    // The lock ends before done() is called, because done() may call submit(),
                    // which takes the same mutex.
                    std::lock_guard inner(mutex_);
                    --pending_;
                }
                if (done) {
                    done();
                }
            });
        });
    }
    wake_.notify_one();
}

std::size_t Worker::poll() {
    return done_.drain();
}

std::size_t Worker::pending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

void Worker::loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // The wait ended with no job left, so the worker is stopping; queued jobs are finished
            // before a thread returns.
            if (jobs_.empty()) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run without the lock, so submitting and the other thread are not held up.
        job();
    }
}

} // namespace platform

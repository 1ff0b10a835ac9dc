#pragma once

#include "platform/CallbackQueue.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// A small pool (1 or 2 threads) for work that must stay off the game thread: disk writes of
// pictures, decoding. A job runs on a pool thread; its completion runs on the game thread inside
// poll(), never anywhere else. On destruction the jobs already queued still run (a picture being
// saved is not lost) but their completions are dropped.
class Worker {
public:
    explicit Worker(int threads = 1);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void submit(std::function<void()> job, std::function<void()> done = {});

    // Runs a job that yields a value and hands the value to done() on the game thread.
    template <typename T> void run(std::function<T()> job, std::function<void(T)> done) {
        auto result = std::make_shared<T>();
        submit([job = std::move(job), result] { *result = job(); },
               [done = std::move(done), result] {
                   if (done) {
                       done(std::move(*result));
                   }
               });
    }

    // Delivers the completions of finished jobs; returns how many ran.
    std::size_t poll();
    // Jobs submitted whose completion has not been delivered yet.
    std::size_t pending() const;

private:
    void loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::size_t pending_ = 0;
    CallbackQueue done_;
    std::vector<std::thread> threads_;
};

} // namespace platform

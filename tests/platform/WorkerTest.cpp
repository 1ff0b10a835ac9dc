/*
 * Checks the contract between the worker's threads and the game thread: jobs run on the pool,
 * while completions wait until the game thread calls poll(). The tests submit jobs, wait with a
 * deadline so that a lost one cannot hang the run, and then compare counters. Data touched by jobs
 * is atomic or locked, whereas completions use plain variables because they belong on the polling
 * thread.
 */
#include "platform/Worker.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>

using platform::Worker;

namespace {

// Asks the condition once more after the loop, so a success in the very last poll still counts
// even when the time is up.
bool pollUntil(Worker& worker, const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < end) {
        worker.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

} // namespace

TEST(Worker, JobsRunOffTheGameThreadAndCompletionsOnlyInsidePoll) {
    Worker worker(2);
    const auto game = std::this_thread::get_id();
    std::atomic<int> jobsDone{0};
    std::mutex mutex;
    std::set<std::thread::id> jobThreads;
    int completions = 0;
    bool insidePoll = false;
    bool completedOutsidePoll = false;
    bool completedOnOtherThread = false;

    for (int i = 0; i < 40; ++i) {
        worker.submit(
            [&] {
                {
                    std::lock_guard lock(mutex);
                    jobThreads.insert(std::this_thread::get_id());
                }
                // Counted after the thread has been noted, so once the test sees 40 it can read
                // the set without the lock.
                ++jobsDone;
            },
            [&] {
                completedOutsidePoll |= !insidePoll;
                completedOnOtherThread |= std::this_thread::get_id() != game;
                ++completions;
            });
    }
    // Every job finishes, yet nothing is delivered until poll() is called.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (jobsDone < 40 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(jobsDone, 40);
    EXPECT_EQ(completions, 0);
    // A job stays pending until its completion has been delivered, even though its work is
    // finished.
    EXPECT_EQ(worker.pending(), 40u);

    while (completions < 40 && std::chrono::steady_clock::now() < end) {
        // The flag is up only around poll(), which lets a completion notice if it was called at
        // any other moment.
        insidePoll = true;
        worker.poll();
        insidePoll = false;
    }
    EXPECT_EQ(completions, 40);
    EXPECT_FALSE(completedOutsidePoll);
    EXPECT_FALSE(completedOnOtherThread);
    EXPECT_EQ(jobThreads.count(game), 0u);
    // Two is the upper bound and not the expected number, since one quick thread may take all the
    // jobs.
    EXPECT_LE(jobThreads.size(), 2u);
    EXPECT_EQ(worker.pending(), 0u);
}

TEST(Worker, ValuesReachTheirCompletionAndAFailingJobStillCompletes) {
    Worker worker;
    std::optional<std::string> decoded;
    bool failedCompleted = false;
    worker.run<std::string>([] { return std::string("decoded picture"); },
                            [&](std::string v) { decoded = std::move(v); });
    // An exception that left a pool thread would end the whole program. The worker has to catch it
    // and still deliver the completion, or the caller would wait for ever.
    worker.submit([] { throw std::runtime_error("disk full"); }, [&] { failedCompleted = true; });
    ASSERT_TRUE(pollUntil(worker, [&] { return decoded && failedCompleted; }));
    EXPECT_EQ(*decoded, "decoded picture");
}

TEST(Worker, QueuedJobsStillRunWhenTheWorkerIsDestroyed) {
    std::atomic<int> ran{0};
    {
        Worker worker(1);
        for (int i = 0; i < 10; ++i) {
            // One thread needs at least 20 milliseconds for ten such jobs, so the destructor
            // normally meets a queue that is not empty. The counter is declared outside the scope
            // and outlives the jobs that refer to it.
            worker.submit([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                ++ran;
            });
        }
    }
    EXPECT_EQ(ran, 10);
}

#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace app {

// A thread started now that runs the job it is given later, or ends without one. A thread
// takes its scheduling settings (its niceness) from the thread that starts it: one started
// before the starting thread makes itself less urgent keeps the urgency it had.
class ParkedThread {
public:
    ParkedThread();
    // Ends the thread: waits for its job, or releases it without one.
    ~ParkedThread();
    ParkedThread(const ParkedThread&) = delete;
    ParkedThread& operator=(const ParkedThread&) = delete;

    // Runs `job` on the thread (once; later calls are ignored).
    void run(std::function<void()> job);
    // Waits until the job has run (or the thread has been released).
    void join();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool given_ = false;
    std::thread thread_;
};

} // namespace app

#pragma once

#include "reel/EventDispatcher.h"
#include "reel/Scheduler.h"

namespace reel {

// Fires TIMER every `delayMs` on the stage clock, `repeatCount` times (0: until stopped), then
// TIMER_COMPLETE. Stopping keeps the count; reset() stops and clears it.
class Timer : public EventDispatcher {
public:
    Timer(Scheduler& scheduler, double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    void reset();
    bool running() const { return handle_ != 0; }
    int currentCount() const { return count_; }
    int repeatCount() const { return repeat_; }
    double delay() const { return delay_; }
    void setDelay(double ms);

private:
    void fire();

    Scheduler& scheduler_;
    double delay_;
    int repeat_;
    int count_ = 0;
    Scheduler::Handle handle_ = 0;
};

} // namespace reel

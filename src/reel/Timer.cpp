/*
 * Counts the ticks of a scheduler interval and turns them into events; a non-zero handle_ marks a
 * running timer, and count_ survives stop(), so start() continues towards the same limit.
 */
#include "reel/Timer.h"

namespace reel {

Timer::Timer(Scheduler& scheduler, double delayMs, int repeatCount)
    : scheduler_(scheduler), delay_(delayMs), repeat_(repeatCount) {}

Timer::~Timer() {
    stop();
}

void Timer::start() {
    if (handle_ != 0 || (repeat_ > 0 && count_ >= repeat_)) {
        return;
    }
    handle_ = scheduler_.interval(delay_, [this] { fire(); });
}

void Timer::stop() {
    if (handle_ != 0) {
        scheduler_.cancel(handle_);
        handle_ = 0;
    }
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::setDelay(double ms) {
    delay_ = ms;
    if (running()) {
        stop();
        start();
    }
}

void Timer::fire() {
    ++count_;
    bool last = repeat_ > 0 && count_ >= repeat_;
    if (last) {
        // Stopping first lets a listener reset and start the timer again.
        stop();
    }
    dispatchEvent(Event::TIMER);
    if (last) {
        dispatchEvent(Event::TIMER_COMPLETE);
    }
}

} // namespace reel

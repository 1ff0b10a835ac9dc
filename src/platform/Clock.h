#pragma once

namespace platform {

// The stage clock in milliseconds. The headless host advances it by 1000/30 ms a tick; the
// window host follows real time. Everything timed (timers, tweens, sound lengths, time-outs)
// reads this clock, never the wall clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;
};

} // namespace platform

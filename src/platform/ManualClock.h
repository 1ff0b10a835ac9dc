#pragma once

#include "platform/Clock.h"

namespace platform {

// A clock that moves only when told: the headless host advances it by one tick's worth each
// tick, tests set and advance it by hand.
class ManualClock : public Clock {
public:
    explicit ManualClock(double startMs = 0.0) : now_(startMs) {}
    double nowMs() const override { return now_; }
    void set(double ms);
    void advance(double ms);

private:
    double now_;
};

} // namespace platform

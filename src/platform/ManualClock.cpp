/*
 * Time moves to any value through set, while advance ignores zero and negative steps.
 */
#include "platform/ManualClock.h"

namespace platform {

void ManualClock::set(double ms) {
    now_ = ms;
}

void ManualClock::advance(double ms) {
    if (ms > 0.0) {
        now_ += ms;
    }
}

} // namespace platform

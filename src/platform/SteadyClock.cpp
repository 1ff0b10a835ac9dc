/*
 * Counts fractional milliseconds from construction on a monotonic clock, so changing the system
 * time never moves it.
 */
#include "platform/SteadyClock.h"

namespace platform {

SteadyClock::SteadyClock() : start_(std::chrono::steady_clock::now()) {}

double SteadyClock::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
        .count();
}

} // namespace platform

#pragma once

#include "platform/Clock.h"

#include <chrono>

namespace platform {

// Real time since construction, for the window host.
class SteadyClock : public Clock {
public:
    SteadyClock();
    double nowMs() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

} // namespace platform

#pragma once

#include "platform/Accelerometer.h"
#include "platform/Clock.h"

#include <deque>
#include <optional>

namespace platform {

// An accelerometer fed by code: scripted input (--input "accel x y z"), tests, and the window
// host's keys for tilt and shake. push() queues one reading for the next poll; hold() keeps
// sending a reading once per interval until release().
class ScriptedAccelerometer : public Accelerometer {
public:
    explicit ScriptedAccelerometer(const Clock& clock, bool supported = true);

    bool isSupported() const override { return supported_; }
    void setSupported(bool supported) { supported_ = supported; }
    void setIntervalMs(double ms) override { intervalMs_ = ms < 0 ? 0 : ms; }
    void poll() override;

    void push(double x, double y, double z);
    void hold(double x, double y, double z);
    void release();

private:
    const Clock& clock_;
    bool supported_;
    double intervalMs_ = 0;
    double lastSentMs_ = -1e300;
    std::deque<AccelerometerReading> queued_;
    std::optional<AccelerometerReading> held_;
};

} // namespace platform

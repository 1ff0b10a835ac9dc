/*
 * Declares an accelerometer that owns one SDL sensor and its hold on the sensor subsystem, both
 * for the object's lifetime.
 */
#pragma once

#include "platform/Accelerometer.h"
#include "platform/Clock.h"

struct _SDL_Sensor;

namespace platform {

// The desktop's accelerometer through the window library's sensors, when the machine has one.
class SdlAccelerometer : public Accelerometer {
public:
    explicit SdlAccelerometer(const Clock& clock);
    ~SdlAccelerometer() override;
    // A copy would close the same sensor twice.
    SdlAccelerometer(const SdlAccelerometer&) = delete;
    SdlAccelerometer& operator=(const SdlAccelerometer&) = delete;

    bool isSupported() const override { return sensor_ != nullptr; }
    void setIntervalMs(double ms) override { intervalMs_ = ms < 0 ? 0 : ms; }
    void poll() override;

private:
    const Clock& clock_;
    _SDL_Sensor* sensor_ = nullptr;
    bool subsystem_ = false;
    double intervalMs_ = 1000.0 / 30.0;
    // Far in the past, so the first poll is never held back.
    double lastSentMs_ = -1e300;
};

} // namespace platform

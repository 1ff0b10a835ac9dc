#pragma once

#include "link/Component.h"
#include "platform/Signal.h"

namespace platform {
struct AccelerometerReading;
}

namespace links {

// The device must be shaken: from 70 ms after placement, the first accelerometer reading whose
// strength is at least 1.5 g plays the host on. Readings that are not numbers or beyond what a
// sensor reports (16 g) are ignored with a log line. Without an accelerometer the scene waits for
// its skip button.
class ShakeMC : public Component {
public:
    static constexpr double kSettleMs = 70;
    static constexpr double kShakeG = 1.5;
    static constexpr double kSensorMaxG = 16;

    ~ShakeMC() override;
    void dispose() override { unlisten(); }
    std::optional<framework::Gesture> gesture() const override;

    // Whether one reading counts as a shake.
    static bool isShake(double x, double y, double z);
    // A reading a sensor can give: finite and within its range.
    static bool plausible(double x, double y, double z);

protected:
    void placed() override;
    void left() override { unlisten(); }

private:
    void onReading(const platform::AccelerometerReading& r);
    void unlisten();

    double start_ = 0;
    platform::Signal<>::Handle handle_ = 0;
    bool warned_ = false;
};

} // namespace links

#pragma once

#include "platform/Signal.h"

namespace platform {

// One reading in g along the device's axes (x to the right, y up, z out of the screen, so a
// device lying flat reads about (0, 0, 1)), with the clock time it was taken.
struct AccelerometerReading {
    double x = 0;
    double y = 0;
    double z = 0;
    double timeMs = 0;
};

// The device's accelerometer. Readings are sent from poll(), at most one per interval.
class Accelerometer {
public:
    virtual ~Accelerometer() = default;
    virtual bool isSupported() const = 0;
    virtual void setIntervalMs(double ms) = 0;
    virtual void poll() = 0;

    Signal<const AccelerometerReading&> readings;
};

} // namespace platform

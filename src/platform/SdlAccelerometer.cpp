/*
 * Reads the first accelerometer that opens and emits its values in units of standard gravity, at
 * most once per interval. Without one, poll() does nothing.
 */
#include "platform/SdlAccelerometer.h"

#include "platform/Log.h"

#include <SDL.h>

namespace platform {

SdlAccelerometer::SdlAccelerometer(const Clock& clock) : clock_(clock) {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
        Log::line("[Sensors] no sensors: ", SDL_GetError());
        return;
    }
    subsystem_ = true;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            sensor_ = SDL_SensorOpen(i);
            if (sensor_ != nullptr) {
                break;
            }
        }
    }
}

SdlAccelerometer::~SdlAccelerometer() {
    if (sensor_ != nullptr) {
        SDL_SensorClose(sensor_);
    }
    // Quit only after a successful init, and after the sensor is closed.
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
}

void SdlAccelerometer::poll() {
    if (sensor_ == nullptr) {
        return;
    }
    double now = clock_.nowMs();
    if (now - lastSentMs_ < intervalMs_) {
        return;
    }
    SDL_SensorUpdate();
    float data[3] = {0, 0, 0};
    if (SDL_SensorGetData(sensor_, data, 3) != 0) {
        return;
    }
    // Noted only after a successful read, so a failed one is tried again on the next poll.
    lastSentMs_ = now;
    // SDL reports metres per second squared: 9.80665 becomes 1.0.
    readings.emit(AccelerometerReading{data[0] / SDL_STANDARD_GRAVITY,
                                       data[1] / SDL_STANDARD_GRAVITY,
                                       data[2] / SDL_STANDARD_GRAVITY, now});
}

} // namespace platform

#include "platform/ScriptedAccelerometer.h"

namespace platform {

ScriptedAccelerometer::ScriptedAccelerometer(const Clock& clock, bool supported)
    : clock_(clock), supported_(supported) {}

void ScriptedAccelerometer::push(double x, double y, double z) {
    queued_.push_back({x, y, z, 0});
}

void ScriptedAccelerometer::hold(double x, double y, double z) {
    held_ = AccelerometerReading{x, y, z, 0};
}

void ScriptedAccelerometer::release() {
    held_.reset();
}

void ScriptedAccelerometer::poll() {
    if (!supported_) {
        queued_.clear();
        return;
    }
    double now = clock_.nowMs();
    // Pushed readings are events of their own (one per tick of the script); they are never
    // held back by the interval.
    while (!queued_.empty()) {
        auto r = queued_.front();
        queued_.pop_front();
        r.timeMs = now;
        lastSentMs_ = now;
        readings.emit(r);
    }
    if (held_ && now - lastSentMs_ >= intervalMs_) {
        auto r = *held_;
        r.timeMs = now;
        lastSentMs_ = now;
        readings.emit(r);
    }
}

} // namespace platform

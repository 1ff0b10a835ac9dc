/*
 * Holds the host on its frame until the device is shaken. placed() stops the host, notes the time
 * and subscribes onReading(), which plays the host on at the first reading that is late and strong
 * enough. A non-zero handle_ means the subscription is live; unlisten() and gesture() both go by
 * it.
 */
#include "link/ShakeMC.h"

#include "platform/Accelerometer.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "reel/Stage.h"

#include <cmath>

namespace links {

ShakeMC::~ShakeMC() {
    unlisten();
}

bool ShakeMC::plausible(double x, double y, double z) {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::abs(x) <= kSensorMaxG &&
           std::abs(y) <= kSensorMaxG && std::abs(z) <= kSensorMaxG;
}

// Strength is the length of the vector, so direction does not matter: (0, 0, 1) gives 1 and is no
// shake, (1.2, 1, 0) gives about 1.56 and is one.
bool ShakeMC::isShake(double x, double y, double z) {
    return plausible(x, y, z) && std::sqrt(x * x + y * y + z * z) >= kShakeG;
}

void ShakeMC::placed() {
    if (auto* h = host()) {
        h->stop();
    }
    start_ = stage() != nullptr ? stage()->now() : 0;
    auto* services = platform::Services::current();
    if (services == nullptr) {
        platform::Log::line("ShakeMC: no accelerometer here; the skip button moves on");
        return;
    }
    // handle_ can hold only one subscription, so an earlier one is dropped before adding another.
    unlisten();
    handle_ = services->accelerometer().readings.add(
        [this](const platform::AccelerometerReading& r) { onReading(r); });
}

void ShakeMC::unlisten() {
    if (handle_ != 0) {
        if (auto* services = platform::Services::current()) {
            services->accelerometer().readings.remove(handle_);
        }
        handle_ = 0;
    }
}

void ShakeMC::onReading(const platform::AccelerometerReading& r) {
    platform::Log::line("shake");
    if (!plausible(r.x, r.y, r.z)) {
        if (!warned_) {
            platform::Log::line("ShakeMC: an accelerometer reading out of range is ignored");
            warned_ = true;
        }
        return;
    }
    auto* s = stage();
    // A reading exactly kSettleMs after placement is still ignored.
    if (s == nullptr || s->now() - start_ <= kSettleMs || !isShake(r.x, r.y, r.z)) {
        return;
    }
    // Unsubscribing first makes one shake play the host only once.
    unlisten();
    if (auto* h = host()) {
        h->play();
    }
}

std::optional<framework::Gesture> ShakeMC::gesture() const {
    if (handle_ == 0 || !onStage()) {
        return std::nullopt;
    }
    return framework::Gesture::shake();
}

} // namespace links

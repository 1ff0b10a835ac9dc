/*
 * Holds the host until the device is tilted far enough, then lets it play on. Placement stops the
 * host, takes the trigger angle from the instance name and subscribes to the accelerometer; each
 * reading becomes a rotation that is compared with that angle. A nonzero handle_ marks a live
 * subscription, which ends on the first match, on leaving, on disposal or on destruction.
 */
#include "link/TiltMC.h"

#include "platform/Accelerometer.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "steps/MathUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace links {

// The subscription's callback holds a raw `this`, so it must be removed before the object goes.
TiltMC::~TiltMC() {
    unlisten();
}

// `left_30` gives 30 and `right_30` gives -30. A missing or malformed number such as `left_3x`
// gives 0, which never triggers.
std::optional<int> TiltMC::angleOf(std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    auto cut = name.find('_');
    std::string_view side = name.substr(0, cut);
    int angle = 0;
    if (cut != std::string_view::npos) {
        std::string_view rest = name.substr(cut + 1);
        rest = rest.substr(0, rest.find('_'));
        long long v = 0;
        auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
        if (ec == std::errc{} && ptr == rest.data() + rest.size()) {
            angle = static_cast<int>(std::clamp<long long>(v, -360, 360));
        }
    }
    return side == "right" ? -angle : angle;
}

std::optional<int> TiltMC::rotationOf(double x, double y, double z) {
    double length = std::sqrt(x * x + y * y + z * z);
    // A zero length would make the divisions below meaningless.
    if (!std::isfinite(length) || length <= 0) {
        return std::nullopt;
    }
    x /= length;
    y /= length;
    z /= length;
    // Rounding can push z slightly past 1, where acos gives NaN; the clamp prevents that.
    auto inclination =
        static_cast<int>(std::lround(steps::MathUtils::deg(std::acos(std::clamp(z, -1.0, 1.0)))));
    auto rotation = static_cast<int>(std::lround(steps::MathUtils::deg(std::atan2(x, y))));
    // A reading of x = 1, y = 1, z = 0 has inclination 90 and rotation 45, enough for `left_30`.
    return inclination < kFlatBelow || inclination > kFlatAbove ? 0 : rotation;
}

bool TiltMC::triggers(int angle, int rotation) {
    return (angle < 0 && rotation <= angle) || (angle > 0 && rotation >= angle);
}

void TiltMC::placed() {
    platform::Log::line("tilt to stage");
    if (auto* h = host()) {
        h->stop();
    }
    auto angle = angleOf(name());
    if (!angle) {
        platform::Log::line("Angle is not set");
        return;
    }
    angle_ = *angle;
    auto* services = platform::Services::current();
    if (services == nullptr) {
        platform::Log::line("TiltMC: no accelerometer here; the skip button moves on");
        return;
    }
    // Drops an earlier subscription, so placing again does not leave two callbacks.
    unlisten();
    handle_ = services->accelerometer().readings.add(
        [this](const platform::AccelerometerReading& r) { onReading(r); });
}

void TiltMC::unlisten() {
    if (handle_ != 0) {
        if (auto* services = platform::Services::current()) {
            services->accelerometer().readings.remove(handle_);
        }
        handle_ = 0;
    }
}

void TiltMC::onReading(const platform::AccelerometerReading& r) {
    auto rotation = rotationOf(r.x, r.y, r.z);
    if (!rotation || !triggers(angle_, *rotation)) {
        return;
    }
    platform::Log::line("tilt play");
    // Unsubscribing before play() keeps later readings from restarting the host.
    unlisten();
    if (auto* h = host()) {
        h->play();
    }
}

std::optional<framework::Gesture> TiltMC::gesture() const {
    if (handle_ == 0 || angle_ == 0 || !onStage()) {
        return std::nullopt;
    }
    // A tilt that reads as this rotation without the device lying flat. The gesture counts a
    // right tilt as positive; this component counts it as a negative angle.
    int size = std::clamp(std::abs(angle_), kFlatBelow + 5, kFlatAbove - 5);
    // The size stays within 30 to 150, so `left_10` asks for a tilt of -30.
    return framework::Gesture::tilt(angle_ < 0 ? size : -size);
}

} // namespace links

#pragma once

#include "link/Component.h"
#include "platform/Signal.h"

#include <optional>
#include <string_view>

namespace platform {
struct AccelerometerReading;
}

namespace links {

// The device must be tilted to one side: the instance name is the side and the angle,
// "left_30" or "right_30" (right turns the angle negative). The host plays on when the device's
// rotation (atan2 of x over y, in whole degrees) reaches the angle; a device lying nearly flat
// (inclination below 25 or above 155 degrees) counts as not rotated. An angle of 0 never plays on.
class TiltMC : public Component {
public:
    static constexpr int kFlatBelow = 25;
    static constexpr int kFlatAbove = 155;

    ~TiltMC() override;
    void dispose() override { unlisten(); }
    std::optional<framework::Gesture> gesture() const override;

    int angle() const { return angle_; }
    // The trigger angle of a name; nullopt for an empty name.
    static std::optional<int> angleOf(std::string_view name);
    // The rotation a reading shows, in whole degrees (0 lying flat); nullopt for a reading that
    // has no direction (zero, or not numbers).
    static std::optional<int> rotationOf(double x, double y, double z);
    static bool triggers(int angle, int rotation);

protected:
    void placed() override;
    void left() override { unlisten(); }

private:
    void onReading(const platform::AccelerometerReading& r);
    void unlisten();

    int angle_ = 0;
    platform::Signal<>::Handle handle_ = 0;
};

} // namespace links

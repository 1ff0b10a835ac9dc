#pragma once

#include <optional>
#include <string_view>

namespace app {

// The desktop's stand-in for holding the device tilted: an arrow key gives the accelerometer
// reading (in g) that the device reports while tilted that way.
class TiltKeys {
public:
    struct Reading {
        double x, y, z;
    };

    // "left", "right", "up" or "down"; any other key gives nothing.
    static std::optional<Reading> reading(std::string_view key);
};

} // namespace app

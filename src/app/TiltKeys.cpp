#include "app/TiltKeys.h"

namespace app {

std::optional<TiltKeys::Reading> TiltKeys::reading(std::string_view key) {
    // A device turned to its right reads gravity towards its left edge (x < 0); the tilt
    // component counts rotations to the right as negative angles.
    struct Tilt {
        std::string_view key;
        Reading reading;
    };
    static constexpr Tilt tilts[] = {{"left", {0.7, 0, 0.7}},
                                     {"right", {-0.7, 0, 0.7}},
                                     {"up", {0, -0.7, 0.7}},
                                     {"down", {0, 0.7, 0.7}}};
    for (const auto& t : tilts) {
        if (key == t.key) {
            return t.reading;
        }
    }
    return std::nullopt;
}

} // namespace app

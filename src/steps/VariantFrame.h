#pragma once

#include <string_view>

namespace reel {
class Clip;
}

namespace steps {

// Shows a stored choice on a clip that has one frame per variant: goes to and stops at that
// frame. A value outside the clip's frames is brought to the nearest one, with a log line.
class VariantFrame {
public:
    // The frame shown.
    static int show(reel::Clip& clip, int value, std::string_view key);
};

} // namespace steps

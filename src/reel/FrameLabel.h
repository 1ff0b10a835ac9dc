/*
 * Pairs a label name with a frame number, 1 by default.
 */
#pragma once

#include <string>

namespace reel {

struct FrameLabel {
    std::string name;
    int frame = 1;
};

} // namespace reel

#pragma once

#include <cstdint>

namespace reel {

// A filter on a display object's drawn content, held as data for the renderer.
struct Filter {
    enum class Kind { Glow, DropShadow };

    Kind kind = Kind::Glow;
    std::uint32_t color = 0xFFFFFF;
    double alpha = 1;
    double blur = 6;     // blur radius in stage units
    double strength = 2; // how strongly the halo covers
    double distance = 4; // drop shadow only
    double angle = 45;   // drop shadow only, degrees
    bool inner = false;

    friend bool operator==(const Filter&, const Filter&) = default;
};

} // namespace reel

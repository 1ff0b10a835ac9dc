#pragma once

#include <cstdint>

namespace reel {

// Per-channel multipliers and offsets applied to drawn colour: c' = c·mul + add, with channels
// in 0..255 for offsets. The identity leaves colours as drawn.
struct ColorTransform {
    double redMul = 1, greenMul = 1, blueMul = 1, alphaMul = 1;
    double redAdd = 0, greenAdd = 0, blueAdd = 0, alphaAdd = 0;

    // A tint towards rgb (0xRRGGBB) by amount 0..1.
    static ColorTransform tint(std::uint32_t rgb, double amount);
    // This transform applied after `inner`.
    ColorTransform concat(const ColorTransform& inner) const;
    bool isIdentity() const { return *this == ColorTransform{}; }

    friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

} // namespace reel

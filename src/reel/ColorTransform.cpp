/*
 * Builds and combines per-channel colour transforms as plain values, with no shared state.
 */
#include "reel/ColorTransform.h"

namespace reel {

// At amount 0.5 towards 0xFF0000, red becomes c·0.5 + 127.5; alpha is left alone.
ColorTransform ColorTransform::tint(std::uint32_t rgb, double amount) {
    double keep = 1 - amount;
    return {keep,
            keep,
            keep,
            1,
            amount * static_cast<double>((rgb >> 16) & 0xFF),
            amount * static_cast<double>((rgb >> 8) & 0xFF),
            amount * static_cast<double>(rgb & 0xFF),
            0};
}

// The inner offset is scaled too: mul·(c·in.mul + in.add) + add.
ColorTransform ColorTransform::concat(const ColorTransform& in) const {
    return {redMul * in.redMul,
            greenMul * in.greenMul,
            blueMul * in.blueMul,
            alphaMul * in.alphaMul,
            redAdd + redMul * in.redAdd,
            greenAdd + greenMul * in.greenAdd,
            blueAdd + blueMul * in.blueAdd,
            alphaAdd + alphaMul * in.alphaAdd};
}

} // namespace reel

#pragma once

#include <cstdint>
#include <string_view>

namespace reel {
class DisplayObject;
}

namespace privacy::elements {

// Tints for popup art: a colour's red, green and blue bytes become the object's colour
// multipliers (byte × 100 / 255, rounded, / 100); the offsets stay. White leaves the art as
// drawn, black makes it black.
class GM {
public:
    struct Rgb {
        int r = 0, g = 0, b = 0;
    };
    // "#RRGGBB" or "0xRRGGBB" (hexadecimal), else decimal; any other text is 0 (black).
    static std::uint32_t colorHex(std::string_view text);
    static Rgb HEXtoRGB(std::uint32_t color);
    static void setColor(reel::DisplayObject& o, Rgb rgb);
    static void setColorHex(reel::DisplayObject& o, std::string_view text);
};

} // namespace privacy::elements

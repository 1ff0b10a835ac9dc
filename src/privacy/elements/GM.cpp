/*
 * Turns a colour text into a tint: the text is parsed to a 32-bit number, split into bytes and
 * written as multipliers into the object's colour transform.
 */
#include "privacy/elements/GM.h"

#include "privacy/Value.h"
#include "reel/DisplayObject.h"

#include <cmath>
#include <string>

namespace privacy::elements {

std::uint32_t GM::colorHex(std::string_view text) {
    std::string t(text);
    if (!t.empty() && t.front() == '#') {
        // parseNumber() knows hexadecimal only by its "0x" prefix, so "#FF8000" is read as
        // "0xFF8000".
        t = "0x" + t.substr(1);
    }
    double d = privacy::Value::parseNumber(t);
    // Must precede the cast: converting NaN or an out-of-range double to an unsigned integer is
    // undefined.
    if (std::isnan(d) || d < 0 || d > 4294967295.0) {
        return 0;
    }
    return static_cast<std::uint32_t>(d);
}

GM::Rgb GM::HEXtoRGB(std::uint32_t color) {
    return {static_cast<int>((color >> 16) & 0xFF), static_cast<int>((color >> 8) & 0xFF),
            static_cast<int>(color & 0xFF)};
}

void GM::setColor(reel::DisplayObject& o, Rgb rgb) {
    // Byte 128 gives round(50.196) / 100 = 0.5.
    auto mul = [](int byte) { return std::round(byte * 100.0 / 255.0) / 100.0; };
    auto ct = o.colorTransform();
    ct.redMul = mul(rgb.r);
    ct.greenMul = mul(rgb.g);
    ct.blueMul = mul(rgb.b);
    o.setColorTransform(ct);
}

void GM::setColorHex(reel::DisplayObject& o, std::string_view text) {
    setColor(o, HEXtoRGB(colorHex(text)));
}

} // namespace privacy::elements

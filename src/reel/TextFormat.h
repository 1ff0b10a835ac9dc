#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace reel {

// Character formatting of text. In a range format, unset fields keep what is below them.
struct TextFormat {
    enum class Align { Left, Center, Right };

    std::optional<std::string> font; // family; the default is the device's sans-serif
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::uint32_t> color; // 0xRRGGBB
    std::optional<Align> align;
    std::optional<std::string> url; // a link address ("event:..." for link events)

    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

} // namespace reel

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The length-prefixed text form of small files: a 16-bit big-endian byte count, then that many
// bytes of UTF-8. A text longer than 65,535 bytes is refused, never cut. Decoding is strict:
// a short, overlong or non-UTF-8 content is unreadable.
class PrefixedText {
public:
    static constexpr std::size_t kMaxBytes = 65535;

    static std::optional<std::string> encode(std::string_view text);
    static std::optional<std::string> decode(std::string_view bytes);
    static bool isUtf8(std::string_view text);
};

} // namespace platform

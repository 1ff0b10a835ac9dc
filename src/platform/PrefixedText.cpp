/*
 * Converts text to and from a two-byte length followed by the bytes themselves. decode checks the
 * length against the whole input before it runs isUtf8 on the rest, and both directions report
 * refusal as an empty optional.
 */
#include "platform/PrefixedText.h"

namespace platform {

std::optional<std::string> PrefixedText::encode(std::string_view text) {
    if (text.size() > kMaxBytes) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size() + 2);
    // High byte first: a text of 300 bytes starts with 0x01 0x2C.
    out.push_back(static_cast<char>((text.size() >> 8) & 0xFF));
    out.push_back(static_cast<char>(text.size() & 0xFF));
    out.append(text);
    return out;
}

std::optional<std::string> PrefixedText::decode(std::string_view bytes) {
    if (bytes.size() < 2) {
        return std::nullopt;
    }
    // The casts to unsigned char keep a byte of 0x80 or more from becoming a negative number that
    // would spoil the count.
    std::size_t count = (static_cast<std::size_t>(static_cast<unsigned char>(bytes[0])) << 8) |
                        static_cast<unsigned char>(bytes[1]);
    // Trailing bytes are refused as well as missing ones.
    if (bytes.size() != count + 2) {
        return std::nullopt;
    }
    std::string_view text = bytes.substr(2);
    if (!isUtf8(text)) {
        return std::nullopt;
    }
    return std::string(text);
}

bool PrefixedText::isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        unsigned int cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the last byte of the sequence, so one cut off by the end of
        // the text is refused before it is read.
        if (i + extra >= text.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) {
                return false;
            }
            // Each following byte adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 0x29 =
            // 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr unsigned int kMin[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms (C0 80 gives 0, below the 0x80 a two-byte form must reach),
        // surrogates and values past the Unicode range, which lead bytes F5 to F7 would give.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

} // namespace platform

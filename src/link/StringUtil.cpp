/*
 * Gives raw text a type by trying integer, decimal, hex and boolean forms in turn, with plain text
 * as the fallback.
 */
#include "link/StringUtil.h"

#include <charconv>
#include <string>

namespace links {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool allDigits(std::string_view s) {
    if (s.empty()) {
        return false;
    }
    for (char c : s) {
        if (!isDigit(c)) {
            return false;
        }
    }
    return true;
}

// Unsigned arithmetic makes overflow well defined: "4294967297" gives 1. The caller must pass
// digits only.
std::uint32_t wrapDigits(std::string_view digits) {
    std::uint32_t v = 0;
    for (char c : digits) {
        v = v * 10u + static_cast<std::uint32_t>(c - '0');
    }
    return v;
}

} // namespace

Value StringUtil::FormatStringType(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    std::string_view body = negative ? text.substr(1) : text;
    if (allDigits(body)) {
        std::uint32_t v = wrapDigits(body);
        if (negative) {
            // Negating modulo 2^32 keeps the bit pattern: 5 becomes 4294967291, which the cast
            // below turns into -5.
            v = 0u - v;
        }
        return Value(static_cast<std::int32_t>(v));
    }
    auto point = body.find('.');
    // Both sides need a digit, so ".5" and "1." stay text, as does "1.2.3".
    if (point != std::string_view::npos && allDigits(body.substr(0, point)) &&
        allDigits(body.substr(point + 1))) {
        double d = 0;
        // Reads `text`, not `body`, because from_chars takes the minus sign itself.
        std::from_chars(text.data(), text.data() + text.size(), d);
        return Value(d);
    }
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        bool hex = true;
        double d = 0;
        for (char c : text.substr(2)) {
            if (!isHex(c)) {
                hex = false;
                break;
            }
            // Setting bit 0x20 lowers the letter, so 'F' and 'f' both give 15.
            int digit = isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
            // Summing in a double avoids the 32-bit wrap: "0xFFFFFFFF" gives 4294967295.
            d = d * 16 + digit;
        }
        if (hex) {
            return Value(d);
        }
    }
    if (text == "true") {
        return Value(true);
    }
    if (text == "false") {
        return Value(false);
    }
    return Value(std::string(text));
}

std::uint32_t StringUtil::toUint(std::string_view text) {
    return allDigits(text) ? wrapDigits(text) : 0u;
}

} // namespace links

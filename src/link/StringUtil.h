#pragma once

#include "link/Value.h"

#include <cstdint>
#include <string_view>

namespace links {

// Typing of the texts of instance names and configuration documents.
class StringUtil {
public:
    // First match wins, each against the whole text: optional "-" and digits → 32-bit integer
    // (wrapped modulo 2^32); optional "-", digits, "." and digits → real; "0x" or "0X" and hex
    // digits → real; exactly "true" or "false" → boolean; anything else stays text.
    static Value FormatStringType(std::string_view text);
    // A name part read as an unsigned number: a run of digits only (wrapped modulo 2^32), else 0.
    static std::uint32_t toUint(std::string_view text);
};

} // namespace links

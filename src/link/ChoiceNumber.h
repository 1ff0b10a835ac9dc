#pragma once

#include <cstdint>
#include <string_view>

namespace links {

// The number a choice's instance name carries: the text between its first and its second "_"
// (or up to the end), as an unsigned number; 0 when there is none ("btn_3", "mc_3" and
// "sourceMC_3" give 3).
class ChoiceNumber {
public:
    static std::uint32_t of(std::string_view name);
    // The text after the first "_" as a whole, as an unsigned number (dress-up choices).
    static std::uint32_t afterFirst(std::string_view name);
};

} // namespace links

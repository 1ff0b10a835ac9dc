/*
 * Cuts the number out of an instance name at its underscores and leaves the conversion to
 * StringUtil.
 */
#include "link/ChoiceNumber.h"

#include "link/StringUtil.h"

namespace links {

std::uint32_t ChoiceNumber::of(std::string_view name) {
    auto first = name.find('_');
    if (first == std::string_view::npos) {
        return 0;
    }
    std::string_view rest = name.substr(first + 1);
    // Without a second "_" the find gives npos and the whole rest is taken: "btn_3_2" and "btn_3"
    // both pass on "3".
    return StringUtil::toUint(rest.substr(0, rest.find('_')));
}

std::uint32_t ChoiceNumber::afterFirst(std::string_view name) {
    auto first = name.find('_');
    return first == std::string_view::npos ? 0 : StringUtil::toUint(name.substr(first + 1));
}

} // namespace links

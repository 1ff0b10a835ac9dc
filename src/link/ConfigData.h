#pragma once

#include <string_view>

namespace links {

// The built-in configurations of the dress-up screen and of the finished picture, as XML
// documents for SyUtils::ReadFromXML. Root element `config` with `dressup` (the menu of
// categories with their store keys and initial choices, the page buttons, the control and page
// clips, the preview) and `show` (the finished picture's clips and their store keys).
class ConfigData {
public:
    static std::string_view get_dress_up_data();
    static std::string_view get_dress_up_data2();
    static std::string_view get_dress_up_data3();
    static std::string_view get_dress_up_data4();
    // Configuration 2, 3 or 4 by number; any other number gives configuration 1.
    static std::string_view byNumber(int config);
};

} // namespace links

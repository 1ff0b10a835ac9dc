#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace localization {

// The language files that ship in assets/lang: one game file and one promotion file per
// language code, the codes in the order the text services register their rows.
class LanguageFiles {
public:
    static std::vector<std::string> codes();
    static std::string gameFile(std::string_view code);
    static std::string promotionFile(std::string_view code);
    // The code whose game file is also the reserve dictionary of both services.
    static std::string reserveCode() { return "EN"; }
};

} // namespace localization

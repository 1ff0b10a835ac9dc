#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace localization {

// The language files that ship in assets/lang: one game file and one promotion file per
// language code, the codes in the order the text services register their rows.
class LanguageFiles {
public:
    // A text service's language row: the file code, the flag's frame label, the code stored and
    // matched against the device's, the language's own name.
    struct Row {
        const char* code;
        const char* iconLabel;
        const char* shortCode;
        const char* longName;
    };
    // The 27 rows, in registration order (row 0 is the default).
    static const std::vector<Row>& rows();
    static std::vector<std::string> codes();
    static std::string gameFile(std::string_view code);
    static std::string promotionFile(std::string_view code);
    // The code whose game file is also the reserve dictionary of both services.
    static std::string reserveCode() { return "EN"; }
};

} // namespace localization

#pragma once

#include <string>
#include <string_view>

namespace localization {

// Upper and lower case by the rules of a language (Turkish dotted and dotless i, German ß,
// Greek final sigma and accents, Lithuanian dots), for UTF-8 texts. `language` is a language
// code as the case rules know it ("tr", "de", "el"); "" means the rules for no language.
class CaseMapping {
public:
    static std::string upper(std::string_view text, std::string_view language);
    static std::string lower(std::string_view text, std::string_view language);
    // Raises the first letter of the first word, or of every word. A word starts at a
    // character that is not a blank (U+0020) and follows a blank or the start of the text.
    static std::string upperFirst(std::string_view text, std::string_view language, bool everyWord);
    // The case rules' language for a language file's code: the code's language where the code
    // names a country (UK English, Argentine and Mexican Spanish, Brazilian Portuguese).
    static std::string languageOfCode(std::string_view fileCode);
};

} // namespace localization

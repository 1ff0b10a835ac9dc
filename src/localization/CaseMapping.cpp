/*
 * Changes letter case by converting UTF-8 to ICU's UTF-16 strings, applying the language's rules
 * and converting back. Raising first letters walks the text one character at a time and sends just
 * the chosen ones through that path.
 */
#include "localization/CaseMapping.h"

#include <algorithm>
#include <cctype>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace localization {

namespace {

icu::UnicodeString fromUtf8(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string toUtf8(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

icu::Locale localeOf(std::string_view language) {
    // The temporary string supplies the terminating null that a string_view need not have.
    return icu::Locale(std::string(language).c_str());
}

// The byte length of the UTF-8 character at `at`.
std::size_t charLength(std::string_view s, std::size_t at) {
    auto c = static_cast<unsigned char>(s[at]);
    // The lead byte tells the length: 0xC3 gives 2 and 0xE2 gives 3. The cap below keeps a
    // truncated last character within the text.
    std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return std::min(n, s.size() - at);
}

} // namespace

std::string CaseMapping::upper(std::string_view text, std::string_view language) {
    icu::UnicodeString u = fromUtf8(text);
    u.toUpper(localeOf(language));
    return toUtf8(u);
}

std::string CaseMapping::lower(std::string_view text, std::string_view language) {
    icu::UnicodeString u = fromUtf8(text);
    u.toLower(localeOf(language));
    return toUtf8(u);
}

std::string CaseMapping::upperFirst(std::string_view text, std::string_view language,
                                    bool everyWord) {
    std::string out;
    out.reserve(text.size() + 4);
    bool wordStart = true;
    bool raised = false;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t n = charLength(text, at);
        std::string_view ch = text.substr(at, n);
        if (ch == " ") {
            out += ch;
            wordStart = true;
        } else {
            // `raised` is set by the first character of the first word, letter or not, so "3 cats"
            // stays unchanged when everyWord is false. "big red" becomes "Big red", or "Big Red"
            // with everyWord.
            if (wordStart && (everyWord || !raised)) {
                out += upper(ch, language);
                raised = true;
            } else {
                out += ch;
            }
            wordStart = false;
        }
        at += n;
    }
    return out;
}

// Upper-casing first makes the comparisons ignore case. They match whole codes, so "AR" gives "es"
// while "ARA" gives "ar"; a code not listed comes back in lower case, "TR" as "tr".
std::string CaseMapping::languageOfCode(std::string_view fileCode) {
    std::string code(fileCode);
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (code == "UK") {
        return "en";
    }
    if (code == "AR" || code == "MX") {
        return "es";
    }
    if (code == "BR") {
        return "pt";
    }
    if (code == "ARA") {
        return "ar";
    }
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code;
}

} // namespace localization

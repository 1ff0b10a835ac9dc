/*
 * These tests check the shipped language files themselves: that they exist, their byte layout,
 * their keys and their wording. Codes from LanguageFiles become file names for the game and
 * promotion sets, the bytes are read raw, and LocalizationDictionary parses them as needed. Small
 * tables of Unicode ranges then judge script and case. Absent files are reported by the first test
 * alone; the others go through presentFiles, which passes over them.
 */
#include "localization/GameTextKeys.h"
#include "localization/LanguageFiles.h"
#include "localization/LocalizationDictionary.h"
#include "localization/PromotionTextKeys.h"
#include "platform/Log.h"
#include "support/LogCapture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using localization::GameTextKeys;
using localization::LanguageFiles;
using localization::LocalizationDictionary;
using localization::PromotionTextKeys;

namespace {

// The prefix the dictionary puts before its error lines. With it the key check can compare whole
// log lines.
const std::string kErr(LocalizationDictionary::errMsg);
// It begins with two slashes, so the layout test passes over it as a comment line and does not
// look for a key in it.
const std::string kEndMarker = "// end of document DO NOT REMOVE THAT LINE";

// The environment wins over the path built into the program, so the same binary can check another
// source tree.
std::filesystem::path langDir() {
    const char* fromEnv = std::getenv("FROSTY_SOURCE_DIR");
    const std::filesystem::path root = fromEnv != nullptr ? fromEnv : FROSTY_SOURCE_DIR;
    return root / "assets" / "lang";
}

// Binary mode keeps the byte-order mark and the CR LF ends as they are on disk, which the layout
// test depends on. A file that cannot be opened gives nullopt, while an empty one gives an empty
// string.
std::optional<std::string> readBytes(const std::string& name) {
    std::ifstream in(langDir() / name, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct ShippedFile {
    std::string code;
    std::string name;
    std::string bytes;
};

enum class Kind { Game, Promotion };

std::string fileName(Kind kind, const std::string& code) {
    return kind == Kind::Game ? LanguageFiles::gameFile(code) : LanguageFiles::promotionFile(code);
}

std::vector<std::string> fileKeys(Kind kind) {
    return kind == Kind::Game ? GameTextKeys::fileKeys() : PromotionTextKeys::fileKeys();
}

// Codes whose file cannot be read are left out, so one absent file does not fail every test. The
// result can therefore be shorter than the list of codes, or empty.
std::vector<ShippedFile> presentFiles(Kind kind) {
    std::vector<ShippedFile> files;
    for (const std::string& code : LanguageFiles::codes()) {
        const std::string name = fileName(kind, code);
        if (auto bytes = readBytes(name)) {
            files.push_back({code, name, std::move(*bytes)});
        }
    }
    return files;
}

// Fills the caller's dictionary and returns that same object, not a copy. The bytes are decoded
// first because the parser does not take the file's raw form.
LocalizationDictionary& parsed(LocalizationDictionary& dic, const std::string& bytes) {
    dic.parseAndFillDic(LocalizationDictionary::decodeFileBytes(bytes));
    return dic;
}

// Decodes UTF-8 and expects it to be well formed. For é, bytes C3 A9, the lead gives length 2 and
// the mask 0x7F >> 2 = 0x1F leaves 3; then 3 << 6 joined with 0x29 makes 0xE9. A sequence cut off
// by the end of the text stops there without reading past it.
std::u32string codePoints(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(code);
        i += length;
    }
    return out;
}

enum class Script { None, Latin, Cyrillic, Han, Kana, Hangul, Arabic, Thai, Devanagari };

// The writing system of a letter; punctuation, digits, blanks and marks shared by all
// scripts count as None.
Script scriptOf(char32_t c) {
    const auto in = [c](char32_t from, char32_t to) { return c >= from && c <= to; };
    // The multiplication and division signs, 0xD7 and 0xF7, sit in the middle of the accented
    // letters and have to be taken out by hand.
    if (in('A', 'Z') || in('a', 'z') || (in(0xC0, 0x24F) && c != 0xD7 && c != 0xF7) ||
        in(0x1E00, 0x1EFF)) {
        return Script::Latin;
    }
    if (in(0x400, 0x52F)) {
        return Script::Cyrillic;
    }
    // Whole blocks are taken, so the Arabic comma at 0x60C counts as Arabic too. The last range
    // stops at 0xFEFE because 0xFEFF is the byte-order mark.
    if (in(0x600, 0x6FF) || in(0x750, 0x77F) || in(0xFB50, 0xFDFF) || in(0xFE70, 0xFEFE)) {
        return Script::Arabic;
    }
    if (in(0x900, 0x97F)) {
        return Script::Devanagari;
    }
    if (in(0xE00, 0xE7F)) {
        return Script::Thai;
    }
    if (in(0x1100, 0x11FF) || in(0x3130, 0x318F) || in(0xAC00, 0xD7AF)) {
        return Script::Hangul;
    }
    if (in(0x3040, 0x30FF) || in(0x31F0, 0x31FF) || in(0xFF66, 0xFF9F)) {
        return Script::Kana;
    }
    if (in(0x4E00, 0x9FFF) || in(0x3400, 0x4DBF) || in(0xF900, 0xFAFF)) {
        return Script::Han;
    }
    return Script::None;
}

std::set<Script> scriptsOf(const std::string& code) {
    static const std::map<std::string, std::set<Script>> nonLatin = {
        {"RU", {Script::Cyrillic}},          {"ZH", {Script::Han}},
        {"JA", {Script::Kana, Script::Han}}, {"KO", {Script::Hangul}},
        {"ARA", {Script::Arabic}},           {"TH", {Script::Thai}},
        {"HI", {Script::Devanagari}},
    };
    const auto found = nonLatin.find(code);
    // A code not in the table is held to Latin letters. A new language in another script needs its
    // own entry, or each of its letters is reported as foreign.
    return found != nonLatin.end() ? found->second : std::set<Script>{Script::Latin};
}

// Knows Latin up to 0x17E and the Cyrillic capitals; anything else, scripts without case included,
// is not upper case.
bool isUpperCase(char32_t c) {
    const auto in = [c](char32_t from, char32_t to) { return c >= from && c <= to; };
    if (in('A', 'Z') || (in(0xC0, 0xDE) && c != 0xD7) || in(0x400, 0x42F)) {
        return true;
    }
    // In these ranges capital and small letters alternate with the capital on the even number, as
    // with 0x100 Ā and 0x101 ā.
    if (in(0x100, 0x137) || in(0x14A, 0x177)) {
        return c % 2 == 0;
    }
    // Here the capital is on the odd number, as with 0x17D Ž and 0x17E ž. 0x178 Ÿ stands alone,
    // since its small form is at 0xFF.
    return c == 0x178 || ((in(0x139, 0x148) || in(0x179, 0x17E)) && c % 2 == 1);
}

// Covers more than the plain space: 0x200B and 0xFEFF have no width, so at the edge of a text they
// would go unnoticed in an editor. Tabs are not listed, as the control character check catches
// them.
bool isBlank(char32_t c) {
    return c == ' ' || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x3000 ||
           c == 0xFEFF;
}

// Words written the same as in English on purpose. A listed word also stands outside the
// language's script check when it is a loanword written in Latin letters everywhere.
struct SameAsEnglish {
    const char* key;
    const char* text;
    bool anyScript;
};
const std::vector<SameAsEnglish> kSameAsEnglish = {
    {"IDS_TR_OK", "OK", true}, {"IDS_TR_NO", "No", false}, // Spanish and Italian
};

// Key and text must both match, so "No" is excused under IDS_TR_NO but not under another key. The
// pointer leads into the constant table and stays valid for the whole run.
const SameAsEnglish* allowedSame(const std::string& key, const std::string& text) {
    for (const auto& entry : kSameAsEnglish) {
        if (key == entry.key && text == entry.text) {
            return &entry;
        }
    }
    return nullptr;
}

// Both codes hold English, so texts equal to the reference are expected there.
bool isEnglish(const std::string& code) {
    return code == "EN" || code == "UK";
}

// One assertion for the whole set: every language ships both of its files.
TEST(ShippedLanguageFiles, EveryLanguageHasItsFiles) {
    std::vector<std::string> missing;
    for (const Kind kind : {Kind::Game, Kind::Promotion}) {
        for (const std::string& code : LanguageFiles::codes()) {
            if (!std::filesystem::is_regular_file(langDir() / fileName(kind, code))) {
                missing.push_back(fileName(kind, code));
            }
        }
    }
    EXPECT_TRUE(missing.empty()) << "missing: " << ::testing::PrintToString(missing);
}

TEST(ShippedLanguageFiles, FileLayoutAndCleanValues) {
    for (const Kind kind : {Kind::Game, Kind::Promotion}) {
        const auto files = presentFiles(kind);
        // With no files at all the loop below would pass without having checked anything.
        ASSERT_FALSE(files.empty());
        for (const auto& file : files) {
            SCOPED_TRACE(file.name);
            const std::string& bytes = file.bytes;
            EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF")) << "byte-order mark";
            // Cutting at the file's own length when it has fewer than three bytes keeps substr
            // from throwing, so a damaged file fails the checks and does not end the test early.
            const std::string body = bytes.substr(std::min<std::size_t>(3, bytes.size()));
            EXPECT_TRUE(body.ends_with("\r\n" + kEndMarker))
                << "end marker last, without a line end after it";

            std::vector<std::string> keys;
            std::size_t lineNumber = 0;
            std::istringstream lines(body);
            for (std::string line; std::getline(lines, line);) {
                ++lineNumber;
                SCOPED_TRACE("line " + std::to_string(lineNumber));
                // The marker line has no line end after it, so the CR check has to leave out the
                // last line.
                const bool last = lines.peek() == std::char_traits<char>::eof();
                if (!last) {
                    EXPECT_TRUE(line.ends_with('\r')) << "CR LF line end";
                    if (line.ends_with('\r')) {
                        // Taken off before the control character check, which would otherwise
                        // report the CR of every correct line.
                        line.pop_back();
                    }
                }
                for (const char32_t c : codePoints(line)) {
                    EXPECT_FALSE(c < 0x20 || (c >= 0x7F && c <= 0x9F)) << "control character";
                }
                if (line.starts_with("//")) {
                    continue;
                }
                // The first equals sign divides key and text; a later one belongs to the text.
                const std::size_t sign = line.find('=');
                if (sign == std::string::npos) {
                    ADD_FAILURE() << "not a key line: " << line;
                    continue;
                }
                keys.push_back(line.substr(0, sign));
                const std::u32string value = codePoints(line.substr(sign + 1));
                EXPECT_FALSE(value.empty()) << keys.back();
                EXPECT_FALSE(!value.empty() && (isBlank(value.front()) || isBlank(value.back())))
                    << "blank around the text of " << keys.back();
            }
            // Compares the full sequences, so a key that is missing, doubled, unknown or merely
            // out of order fails.
            EXPECT_EQ(keys, fileKeys(kind));

            // Capturing starts before the parse, so any complaint from the dictionary about this
            // file is seen and fails the test.
            LogCapture log;
            LocalizationDictionary dic;
            parsed(dic, bytes);
            EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
        }
    }
}

// Loaded the way the game's text service loads them, each game file answers every key of
// the service's list except the two keys no file defines.
TEST(ShippedLanguageFiles, GameFilesPassTheServiceKeyCheck) {
    const auto english = readBytes(LanguageFiles::gameFile(LanguageFiles::reserveCode()));
    ASSERT_TRUE(english.has_value());
    for (const auto& file : presentFiles(Kind::Game)) {
        SCOPED_TRACE(file.name);
        LocalizationDictionary dic;
        // English goes in as the reserve before the language's own file, in the order the test
        // takes over from the service.
        dic.reserveDictionary(LocalizationDictionary::decodeFileBytes(*english));
        parsed(dic, file.bytes);
        // Set up after both loads, so that the lines compared below come from the key check alone.
        LogCapture log;
        dic.checkForError(GameTextKeys::serviceKeys());
        EXPECT_EQ(log.lines(), (std::vector<std::string>{
                                   kErr + "text absent for constant: IDS_TR_BONUS",
                                   kErr + "text absent for constant: IDS_TR_GAMENAME",
                               }));
        for (const std::string& key : GameTextKeys::lookedUpKeys()) {
            const auto own = dic.texts().find(key);
            // An entry with an empty text is treated like no entry.
            EXPECT_TRUE(own != dic.texts().end() && !own->second.empty()) << key;
        }
    }
}

TEST(ShippedLanguageFiles, LookedUpTextsAreTranslatedInTheLanguagesScript) {
    for (const Kind kind : {Kind::Game, Kind::Promotion}) {
        const auto english = readBytes(fileName(kind, LanguageFiles::reserveCode()));
        ASSERT_TRUE(english.has_value());
        LocalizationDictionary reference;
        parsed(reference, *english);
        // For the game only the keys that are looked up must be translated; for the promotion
        // texts it is the service's whole list.
        const auto keys =
            kind == Kind::Game ? GameTextKeys::lookedUpKeys() : PromotionTextKeys::serviceKeys();
        for (const auto& file : presentFiles(kind)) {
            SCOPED_TRACE(file.name);
            LocalizationDictionary dic;
            parsed(dic, file.bytes);
            const std::set<Script> allowed = scriptsOf(file.code);
            for (const std::string& key : keys) {
                SCOPED_TRACE(key);
                const auto found = dic.texts().find(key);
                if (found == dic.texts().end()) {
                    ADD_FAILURE() << "no text";
                    continue;
                }
                const std::string& text = found->second;
                const SameAsEnglish* same = allowedSame(key, text);
                if (!isEnglish(file.code) && same == nullptr) {
                    // The lookup throws if the English file itself lacks the key, so a gap in the
                    // reference cannot pass for a translation.
                    EXPECT_NE(text, reference.texts().at(key)) << "left in English";
                }
                // "OK" is excused in a Russian file although its letters are Latin. "No" is
                // excused from the comparison with English but still has to pass the script check.
                if (same != nullptr && same->anyScript) {
                    continue;
                }
                bool anyLetter = false;
                for (const char32_t c : codePoints(text)) {
                    const Script script = scriptOf(c);
                    if (script != Script::None) {
                        anyLetter = true;
                        // The code point is printed because the intruder can look right: Latin A
                        // is U+0041, Cyrillic А is U+0410.
                        EXPECT_TRUE(allowed.contains(script))
                            << text << ": U+" << std::hex << static_cast<unsigned>(c);
                    }
                }
                // A text of digits and punctuation alone has no letter to fail the script check,
                // so it is caught here.
                EXPECT_TRUE(anyLetter) << text;
            }
        }
    }
}

// The rating prompt raises the first letter itself, so the files start those texts in lower
// case.
TEST(ShippedLanguageFiles, RatingTextsStartInLowerCase) {
    for (const auto& file : presentFiles(Kind::Game)) {
        SCOPED_TRACE(file.name);
        LocalizationDictionary dic;
        parsed(dic, file.bytes);
        for (const std::string& key : GameTextKeys::ratingKeys()) {
            const auto found = dic.texts().find(key);
            if (found == dic.texts().end()) {
                ADD_FAILURE() << "no text for " << key;
                continue;
            }
            // Goes as far as the first letter and stops. Signs before it are passed over, so in a
            // text beginning with "¿T" it is the T that is judged and fails.
            for (const char32_t c : codePoints(found->second)) {
                if (scriptOf(c) != Script::None) {
                    EXPECT_FALSE(isUpperCase(c)) << key << ": " << found->second;
                    break;
                }
            }
        }
    }
}

} // namespace

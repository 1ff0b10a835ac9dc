#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace localization {

// The texts of one language file, keyed by text key, with an optional reserve dictionary
// (the English file) that answers for keys this one has no text for.
//
// File format: UTF-8 text, lines ending in CR LF, one "key=value" per line. The key is
// everything before the first "=", the value everything after it without the line's last
// character (the CR). A backslash in a value stands for a line break. Lines of 4 characters
// or fewer and lines starting with "/" or a blank are ignored; a later line for the same key
// wins. Nothing here throws: every problem is written to the debug log with errMsg in front.
class LocalizationDictionary {
public:
    static constexpr std::string_view errMsg = "[!!!LOCALISATION ERROR!!!] ";

    LocalizationDictionary();
    virtual ~LocalizationDictionary();
    LocalizationDictionary(const LocalizationDictionary&) = delete;
    LocalizationDictionary& operator=(const LocalizationDictionary&) = delete;

    // Turns a language file's bytes into text: drops a leading byte-order mark and replaces
    // each malformed UTF-8 sequence by U+FFFD (with one log line per file that had any).
    static std::string decodeFileBytes(std::string_view bytes);

    // Clears the dictionary and fills it from the decoded text of one language file.
    void parseAndFillDic(std::string_view text);

    // The text for a key. An absent or empty text is reported and asked of the reserve; with
    // no reserve, an empty text is returned as empty and an undefined key as none.
    std::optional<std::string> getTxt(const std::string& key) const;

    // Creates the reserve dictionary on first use and fills it from a decoded language file.
    void reserveDictionary(std::string_view text);

    // Compares a key list with the loaded texts and reports, in three passes: keys listed
    // twice, listed keys without text, and texts whose key is not listed. Changes nothing.
    void checkForError(const std::vector<std::string>& keys) const;

    const std::map<std::string, std::string>& texts() const { return texts_; }

private:
    std::map<std::string, std::string> texts_;
    std::unique_ptr<LocalizationDictionary> reserve_;
};

} // namespace localization

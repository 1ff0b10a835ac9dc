/*
 * Turns the raw bytes of a language file into clean UTF-8, splits that into key and text pairs,
 * and answers lookups from them. Decoding comes first, as the parser takes its input as text. Each
 * parse replaces the previous pairs, while the reserve is a second dictionary, filled separately,
 * which answers for keys that are absent or empty here. Problems in the input are logged and never
 * stop the work.
 */
#include "localization/LocalizationDictionary.h"

#include "platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace localization {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

// Length of the well-formed UTF-8 sequence at text[pos], or 0 when it is malformed
// (bad lead byte, truncated, overlong, surrogate or beyond U+10FFFF).
std::size_t sequenceLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80U) {
        return 1;
    } else if (lead >= 0xC2U && lead <= 0xDFU) {
        length = 2;
        code = lead & 0x1FU;
    } else if (lead >= 0xE0U && lead <= 0xEFU) {
        length = 3;
        code = lead & 0x0FU;
    } else if (lead >= 0xF0U && lead <= 0xF4U) {
        length = 4;
        code = lead & 0x07U;
    } else {
        return 0;
    }
    if (pos + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(byte)) {
            return 0;
        }
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29, which is
        // U+00E9.
        code = (code << 6U) | (byte & 0x3FU);
    }
    const bool overlong = (length == 3 && code < 0x800U) || (length == 4 && code < 0x10000U);
    const bool surrogate = code >= 0xD800U && code <= 0xDFFFU;
    if (overlong || surrogate || code > 0x10FFFFU) {
        return 0;
    }
    return length;
}

// Number of characters (code points) in a piece of UTF-8 text.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        if (!isContinuation(static_cast<unsigned char>(c))) {
            ++count;
        }
    }
    return count;
}

// Removes the last character (code point, not byte) of a piece of UTF-8 text.
void dropLastCharacter(std::string& text) {
    if (text.empty()) {
        return;
    }
    std::size_t cut = text.size() - 1;
    // Steps back over at most three continuation bytes, so no more than four bytes are removed,
    // the longest UTF-8 sequence.
    while (cut > 0 && text.size() - cut < 4 &&
           isContinuation(static_cast<unsigned char>(text[cut]))) {
        --cut;
    }
    text.erase(cut);
}

} // namespace

LocalizationDictionary::LocalizationDictionary() = default;
LocalizationDictionary::~LocalizationDictionary() = default;

std::string LocalizationDictionary::decodeFileBytes(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    std::string text;
    text.reserve(bytes.size());
    std::size_t malformed = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t length = sequenceLength(bytes, pos);
        if (length == 0) {
            text += kReplacement;
            ++malformed;
            // Only one byte is skipped, so a valid character right after a bad byte survives. A
            // sequence cut short after E2 82 gives two replacement characters.
            ++pos;
            continue;
        }
        text.append(bytes.substr(pos, length));
        pos += length;
    }
    if (malformed > 0) {
        platform::Log::line(errMsg, "malformed UTF-8 replaced, bytes: ", malformed);
    }
    return text;
}

void LocalizationDictionary::parseAndFillDic(std::string_view text) {
    texts_.clear();
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        const bool lastLine = end == std::string_view::npos;
        if (lastLine) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        // On the last line this moves past the end of the text, so the loop also ends when that
        // line is skipped by a continue.
        start = end + 1;

        // The count includes the CR: "A=B" with its CR has four characters and is skipped, "AB=C"
        // has five and is read. The count is tested first, which keeps front() away from an empty
        // line.
        if (characterCount(line) <= 4 || line.front() == '/' || line.front() == ' ') {
            continue;
        }
        // The first sign splits the line, so a text may itself contain '='.
        const std::size_t sign = line.find('=');
        if (sign == std::string_view::npos) {
            platform::Log::line(errMsg, "sign '=' not exist in line:", lineNumber);
            continue;
        }
        if (line.back() != '\r') {
            // The last character is dropped all the same: it stands where the CR belongs.
            platform::Log::line(errMsg, "no CR LF at the end of line:", lineNumber);
        }
        std::string value(line.substr(sign + 1));
        dropLastCharacter(value);
        for (char& c : value) {
            // A backslash in the file stands for a line break. Going byte by byte cannot damage
            // other characters, since all bytes of a multi-byte sequence are 0x80 or above.
            if (c == '\\') {
                c = '\n';
            }
        }
        // A key that appears again overwrites the earlier text, so the later line counts.
        texts_.insert_or_assign(std::string(line.substr(0, sign)), std::move(value));
        if (lastLine) {
            break;
        }
    }
}

std::optional<std::string> LocalizationDictionary::getTxt(const std::string& key) const {
    const auto found = texts_.find(key);
    if (found != texts_.end() && !found->second.empty()) {
        return found->second;
    }
    platform::Log::line(errMsg, "::getTxt text is absent: ", key);
    // The reserve's answer is final, even when it has none. Without a reserve, a key present with
    // an empty text gives that empty text, and an unknown key gives nothing.
    if (reserve_) {
        return reserve_->getTxt(key);
    }
    if (found != texts_.end()) {
        return found->second;
    }
    return std::nullopt;
}

void LocalizationDictionary::reserveDictionary(std::string_view text) {
    if (!reserve_) {
        reserve_ = std::make_unique<LocalizationDictionary>();
    }
    // Parsing clears first, so a second call replaces the reserve texts instead of adding to them.
    reserve_->parseAndFillDic(text);
}

void LocalizationDictionary::checkForError(const std::vector<std::string>& keys) const {
    // The views point into the strings of keys, which outlive this map. try_emplace keeps the
    // first position, so for A, B, A only the last A is reported as a repeat.
    std::unordered_map<std::string_view, std::size_t> firstPosition;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        firstPosition.try_emplace(keys[i], i);
    }
    for (std::size_t i = keys.size(); i-- > 0;) {
        if (firstPosition.at(keys[i]) < i) {
            platform::Log::line(errMsg, "same constant value: ", keys[i], " ", keys[i]);
        }
    }
    for (std::size_t i = keys.size(); i-- > 0;) {
        // Only this dictionary's own texts are checked; a key that the reserve would answer is
        // still reported.
        const auto found = texts_.find(keys[i]);
        if (found == texts_.end() || found->second.empty()) {
            platform::Log::line(errMsg, "text absent for constant: ", keys[i]);
        }
    }
    for (const auto& entry : texts_) {
        if (!firstPosition.contains(entry.first)) {
            platform::Log::line(errMsg, "useless text: ", entry.first);
        }
    }
}

} // namespace localization

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace privacy {

// The text forms of the popup language, read without side effects. Every reader is one pass
// (or a bounded look back) over its input, so no text can make it loop or take long.
class DescriptionText {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // name:'value' pairs in text order. A name runs back from its value's opening quote to
    // the nearest colon and from there to the nearest space, tab or comma (or the start).
    static Pairs params(std::string_view text);
    // name:{body} pairs in text order; braces nest, the body is what lies between them. An
    // object that is never closed is dropped.
    static Pairs objects(std::string_view text);
    // The part before the first "popup_group" and the rest (empty when there is none).
    static std::pair<std::string_view, std::string_view> splitGroup(std::string_view text);

    // A script split into its commands. `[` opens a group up to its matching `]`, and the
    // command ends one character after it; `;` ends a command. The character right after a
    // command's end belongs to the next command but is never read as `[` or `;`. Text after
    // the last end is dropped.
    static std::vector<std::string> commands(std::string_view script);
    // The content of the first bracket group, or nothing when it never closes.
    static std::optional<std::string> firstGroup(std::string_view command);

    // The run of characters right before `at` (skipping blanks first) and right after the
    // end of an operator, each bounded by space, tab or `;`.
    static std::string runBefore(std::string_view text, std::size_t at);
    static std::string runAfter(std::string_view text, std::size_t from);

private:
    static Pairs pairs(std::string_view text, char open, char close, bool nest);
};

} // namespace privacy

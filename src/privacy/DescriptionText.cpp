/*
 * Cuts popup descriptions and scripts into pieces by scanning for delimiter characters, keeping no
 * state between calls. One scanner serves both quoted values and braced bodies: it finds a value
 * first, then looks back for the name in front of it. Scripts are split into commands, and the
 * remaining helpers pull a bracket group or an operand out of a piece of text. Results are copies,
 * except that splitGroup returns views into the caller's text.
 */
#include "privacy/DescriptionText.h"

namespace privacy {

namespace {
bool nameStop(char c) {
    return c == ' ' || c == '\t' || c == ',';
}
bool runStop(char c) {
    return c == ' ' || c == '\t' || c == ';';
}

// The name before position `open`, looking back no further than `floor`.
std::optional<std::string> nameBefore(std::string_view text, std::size_t open, std::size_t floor) {
    // Whatever stands between the colon and the opening delimiter is ignored, so `y: '5'` and
    // `y:'5'` both give `y`. A colon with nothing before it gives an empty name, which still
    // counts as found.
    std::size_t colon = std::string_view::npos;
    for (std::size_t i = open; i > floor; --i) {
        if (text[i - 1] == ':') {
            colon = i - 1;
            break;
        }
    }
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t start = colon;
    while (start > floor && !nameStop(text[start - 1])) {
        --start;
    }
    return std::string(text.substr(start, colon - start));
}
} // namespace

DescriptionText::Pairs DescriptionText::pairs(std::string_view text, char open, char close,
                                              bool nest) {
    Pairs out;
    std::size_t floor = 0; // the name of a value never reaches back into the value before it
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != open) {
            ++i;
            continue;
        }
        std::size_t start = i;
        std::size_t end = std::string_view::npos;
        int depth = 0;
        // With nesting the scan starts on the opener itself, so depth becomes 1 there. Without it
        // the scan starts one later, because a quote would otherwise match itself as its own
        // close.
        for (std::size_t j = i + (nest ? 0 : 1); j < text.size(); ++j) {
            if (!nest) {
                if (text[j] == close) {
                    end = j;
                    break;
                }
                continue;
            }
            if (text[j] == open) {
                ++depth;
            } else if (text[j] == close && --depth == 0) {
                end = j;
                break;
            }
        }
        // An unclosed value ends the whole scan; pairs found earlier are kept.
        if (end == std::string_view::npos) {
            break;
        }
        if (auto name = nameBefore(text, start, floor)) {
            out.emplace_back(std::move(*name),
                             std::string(text.substr(start + 1, end - start - 1)));
        }
        // Moves on even when the value had no name. In `a:'1' '2'` the second value is dropped;
        // without the floor it would be named `a` too.
        floor = end + 1;
        i = end + 1;
    }
    return out;
}

DescriptionText::Pairs DescriptionText::params(std::string_view text) {
    // The first quote after the opening one ends the value; there is no escape for a quote inside
    // it.
    return pairs(text, '\'', '\'', false);
}

DescriptionText::Pairs DescriptionText::objects(std::string_view text) {
    return pairs(text, '{', '}', true);
}

std::pair<std::string_view, std::string_view> DescriptionText::splitGroup(std::string_view text) {
    auto at = text.find("popup_group");
    if (at == std::string_view::npos) {
        return {text, {}};
    }
    // The second view begins with the marker word itself.
    return {text.substr(0, at), text.substr(at)};
}

std::vector<std::string> DescriptionText::commands(std::string_view script) {
    std::vector<std::string> out;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < script.size()) {
        char c = script[i];
        std::size_t end = std::string_view::npos;
        if (c == '[') {
            // A `;` inside a group does not split: `if[a;b];c;` gives `if[a;b];` and `c;`.
            int depth = 0;
            for (std::size_t j = i; j < script.size(); ++j) {
                if (script[j] == '[') {
                    ++depth;
                } else if (script[j] == ']' && --depth == 0) {
                    end = j + 1; // the character after the group closes the command
                    break;
                }
            }
            if (end == std::string_view::npos || end >= script.size()) {
                break; // the command never ends
            }
        } else if (c == ';') {
            end = i;
        } else {
            ++i;
            continue;
        }
        out.emplace_back(script.substr(start, end - start + 1));
        start = end + 1;
        // In `a;;b;` the second `;` is stepped over, giving `a;` and `;b;`. The index may pass the
        // end of the script, which just stops the loop.
        i = end + 2; // the next command's first character is never examined
    }
    return out;
}

// Inner brackets stay in the result: `x[a[1]]` gives `a[1]`. A command without any bracket also
// gives nothing.
std::optional<std::string> DescriptionText::firstGroup(std::string_view command) {
    auto open = command.find('[');
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    int depth = 0;
    for (std::size_t j = open; j < command.size(); ++j) {
        if (command[j] == '[') {
            ++depth;
        } else if (command[j] == ']' && --depth == 0) {
            return std::string(command.substr(open + 1, j - open - 1));
        }
    }
    return std::nullopt;
}

// For `a b = 3` with `at` on the `=`, the result is `b`. It is empty when only blanks or a `;`
// precede. `at` must not exceed the text's length.
std::string DescriptionText::runBefore(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
        --end;
    }
    std::size_t start = end;
    while (start > 0 && !runStop(text[start - 1])) {
        --start;
    }
    return std::string(text.substr(start, end - start));
}

// `from` may equal the text's length, which gives an empty string, but must not exceed it.
std::string DescriptionText::runAfter(std::string_view text, std::size_t from) {
    std::size_t start = from;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) {
        ++start;
    }
    std::size_t end = start;
    while (end < text.size() && !runStop(text[end])) {
        ++end;
    }
    return std::string(text.substr(start, end - start));
}

} // namespace privacy

/*
 * Turns record text into a JSON object and back, with the same size and depth caps both ways.
 * parse checks size, then depth by a scan of the raw text, and only then builds values; dump
 * checks the depth of the value before writing and the size afterwards. Refusals return an empty
 * optional, with a reason passed through say when the caller gave a place for it.
 */
#include "platform/RecordJson.h"

#include <vector>

namespace platform {

namespace {
void say(std::string* why, std::string text) {
    if (why != nullptr) {
        *why = std::move(text);
    }
}
} // namespace

// Counts brackets without checking that they match, since the parser does that later. The text
// {"a":[1,"]["]} gives 2, as the brackets inside the string are skipped.
int RecordJson::depthOf(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit) {
                    return deepest;
                }
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket does not take the depth below zero, where it would hide
            // later nesting.
            --depth;
        }
    }
    return deepest;
}

int RecordJson::depthOf(const nlohmann::json& value, int limit) {
    // The list holds values still to visit, each with the depth of its container, so deep nesting
    // costs heap and not call stack. A plain value gives 0, and {"a":[1]} gives 2.
    std::vector<std::pair<const nlohmann::json*, int>> todo{{&value, 0}};
    int deepest = 0;
    while (!todo.empty()) {
        auto [v, above] = todo.back();
        todo.pop_back();
        if (!v->is_structured()) {
            continue;
        }
        int depth = above + 1;
        if (depth > deepest) {
            deepest = depth;
            if (deepest > limit) {
                return deepest;
            }
        }
        for (const auto& child : *v) {
            todo.emplace_back(&child, depth);
        }
    }
    return deepest;
}

std::optional<nlohmann::json> RecordJson::parse(std::string_view text, std::string* why) {
    if (text.size() > kMaxBytes) {
        say(why,
            std::to_string(text.size()) + " bytes, over the cap of " + std::to_string(kMaxBytes));
        return std::nullopt;
    }
    if (depthOf(text) > kMaxDepth) {
        say(why, "nested deeper than " + std::to_string(kMaxDepth));
        return std::nullopt;
    }
    // The last argument turns exceptions off; broken text comes back as a discarded value instead.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        say(why, "no JSON");
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        say(why, "no JSON object");
        return std::nullopt;
    }
    return parsed;
}

std::optional<std::string> RecordJson::dump(const nlohmann::json& data, std::string* why) {
    // The depth check must come first, because the library's dump calls itself for each nested
    // level.
    if (depthOf(data) > kMaxDepth) {
        say(why, "nested deeper than " + std::to_string(kMaxDepth));
        return std::nullopt;
    }
    std::string text = data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The size is known only now, as escapes and replacement characters can make the text longer
    // than the stored strings.
    if (text.size() > kMaxBytes) {
        say(why,
            std::to_string(text.size()) + " bytes, over the cap of " + std::to_string(kMaxBytes));
        return std::nullopt;
    }
    return text;
}

} // namespace platform

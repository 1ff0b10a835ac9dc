#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The text of a record: one JSON object, at most kMaxBytes long and kMaxDepth arrays and
// objects deep. Both caps hold for reading and for writing, so a damaged or hostile record
// costs bounded time and stack, and nothing is written that could not be read back.
class RecordJson {
public:
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
    static constexpr int kMaxDepth = 64;

    // The object the text holds; nothing, with the reason in `why`, when the text is no JSON
    // object or passes a cap.
    static std::optional<nlohmann::json> parse(std::string_view text, std::string* why = nullptr);
    // The text of an object (strings that are not UTF-8 get replacement characters); nothing,
    // with the reason in `why`, when it passes a cap.
    static std::optional<std::string> dump(const nlohmann::json& data, std::string* why = nullptr);

    // How deep arrays and objects nest in a text (brackets in strings do not count), counted
    // up to limit + 1 only.
    static int depthOf(std::string_view text, int limit = kMaxDepth);
    // The same for a value, without recursion.
    static int depthOf(const nlohmann::json& value, int limit = kMaxDepth);
};

} // namespace platform

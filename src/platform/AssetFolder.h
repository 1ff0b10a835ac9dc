#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A read-only folder of the shipped assets (the language files). Names are relative to the
// folder and never leave it (SafePath); a missing or unreadable file is nothing, with a log line.
class AssetFolder {
public:
    explicit AssetFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::optional<std::string> read(std::string_view name) const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

} // namespace platform

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whole-file reads and crash-safe writes. A write goes to a temporary file beside the target,
// is flushed to the disk (fsync), renamed over the target and the folder is synced, so after a
// crash at any moment the target holds the old or the new content, never a mix.
class AtomicFile {
public:
    // Creates missing parent folders. Logs and returns false on failure.
    static bool write(const std::filesystem::path& target, std::string_view bytes);
    // The whole content, or nothing when the file is missing or cannot be read.
    static std::optional<std::string> read(const std::filesystem::path& path);
};

} // namespace platform

#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whole-file reads and crash-safe writes. A write goes to a temporary file beside the target,
// is flushed to the disk (fsync), renamed over the target and the folder is synced, so after a
// crash at any moment the target holds the old or the new content, never a mix. The temporary
// file is created anew (never opened through a link or over an existing file), and the rename
// replaces a link at the target rather than writing where it points.
class AtomicFile {
public:
    enum class ReadError { None, Missing, NotRegular, TooLarge, Unreadable };
    static constexpr std::size_t kNoCap = std::numeric_limits<std::size_t>::max();

    // Creates missing parent folders. Logs and returns false on failure.
    static bool write(const std::filesystem::path& target, std::string_view bytes);
    // The whole content, or nothing when the file is missing, is not a regular file, is longer
    // than maxBytes (it is not read then) or cannot be read; `error` says which. Every case but
    // a missing file is logged with the path.
    static std::optional<std::string> read(const std::filesystem::path& path,
                                           std::size_t maxBytes = kNoCap,
                                           ReadError* error = nullptr);
};

} // namespace platform

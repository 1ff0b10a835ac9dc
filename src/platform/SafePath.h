#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// The guard for paths that come from game code or from server data: a path is relative, holds
// no NUL and no ".." piece, so joined to its base folder it always stays inside it.
class SafePath {
public:
    // The cleaned relative path ("a//b/./c" becomes "a/b/c"), or nothing when the path would
    // leave its base. An empty path is refused unless allowEmpty (the base folder itself).
    static std::optional<std::filesystem::path> relative(std::string_view path,
                                                         bool allowEmpty = false);
    // base / relative(path), or nothing.
    static std::optional<std::filesystem::path>
    under(const std::filesystem::path& base, std::string_view path, bool allowEmpty = false);
    // A single plain name: letters, digits, '.', '-', '_', not starting with '.'; for record
    // names, sound names and suggested file names.
    static bool isPlainName(std::string_view name);
};

} // namespace platform

/*
 * Checks paths and names given as text, without looking at the file system. relative rebuilds a
 * path piece by piece, under joins that result to a base folder, and isPlainName tests a single
 * name against a short list of characters.
 */
#include "platform/SafePath.h"

namespace platform {

std::optional<std::filesystem::path> SafePath::relative(std::string_view path, bool allowEmpty) {
    // C file functions stop at a NUL, so the path opened would differ from the one checked.
    if (path.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    // Must precede the loop, which drops empty pieces and would otherwise read "/a" as "a".
    if (!path.empty() && (path.front() == '/' || path.front() == '\\')) {
        return std::nullopt;
    }
    std::filesystem::path out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        std::string_view piece = path.substr(start, end - start);
        // Refused wherever it stands, even in "a/../b", which would end up inside.
        if (piece == "..") {
            return std::nullopt;
        }
        // Empty and "." pieces vanish: "a//./b\c" becomes a, b, c.
        if (!piece.empty() && piece != ".") {
            out /= std::string(piece);
        }
        start = end + 1;
    }
    if (out.empty() && !allowEmpty) {
        return std::nullopt;
    }
    return out;
}

std::optional<std::filesystem::path> SafePath::under(const std::filesystem::path& base,
                                                     std::string_view path, bool allowEmpty) {
    auto rel = relative(path, allowEmpty);
    if (!rel) {
        return std::nullopt;
    }
    // Joining an empty path would add a trailing separator, so base is returned as it is.
    return rel->empty() ? base : base / *rel;
}

bool SafePath::isPlainName(std::string_view name) {
    // The leading dot rule also shuts out "." and "..".
    if (name.empty() || name.size() > 200 || name.front() == '.') {
        return false;
    }
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '-' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

} // namespace platform

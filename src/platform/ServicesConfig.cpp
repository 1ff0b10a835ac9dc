/*
 * Picks the per-user data directory from the environment: a relative or empty XDG_DATA_HOME is
 * passed over for HOME, then for /tmp.
 */
#include "platform/ServicesConfig.h"

#include <cstdlib>

namespace platform {

std::filesystem::path ServicesConfig::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "frosty-chef";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "/tmp") / ".local/share/frosty-chef";
}

} // namespace platform

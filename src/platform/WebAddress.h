#pragma once

#include <string>
#include <string_view>

namespace platform {

// Web addresses as the game is given them (settings, the command line, servers' answers).
class WebAddress {
public:
    // An http or https address; the scheme is case-insensitive ("HTTPS://" too).
    static bool isWeb(std::string_view url);
    // The address for a log line: credentials before the host ("user:password@") are shown as
    // "***@"; the rest is kept.
    static std::string forLog(std::string_view url);
};

} // namespace platform

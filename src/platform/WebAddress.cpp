/*
 * Recognises web addresses and hides the credentials in an address before it is logged, both by
 * plain text search without a full URL parse.
 */
#include "platform/WebAddress.h"

#include <strings.h>

namespace platform {

bool WebAddress::isWeb(std::string_view url) {
    auto starts = [url](std::string_view scheme) {
        // A string_view need not end in a zero byte, so the length is checked before the
        // comparison reads that far.
        return url.size() >= scheme.size() &&
               strncasecmp(url.data(), scheme.data(), scheme.size()) == 0;
    };
    return starts("http://") || starts("https://");
}

std::string WebAddress::forLog(std::string_view url) {
    auto scheme = url.find("://");
    if (scheme == std::string_view::npos) {
        return std::string(url);
    }
    std::size_t hostStart = scheme + 3;
    // The authority runs to the path; a '?' or '#' inside a password must not end it early.
    std::size_t authorityEnd = url.find('/', hostStart);
    std::string_view authority =
        url.substr(hostStart, authorityEnd == std::string_view::npos ? std::string_view::npos
                                                                     : authorityEnd - hostStart);
    auto at = authority.rfind('@');
    if (at == std::string_view::npos) {
        return std::string(url);
    }
    return std::string(url.substr(0, hostStart)) + "***" + std::string(url.substr(hostStart + at));
}

} // namespace platform

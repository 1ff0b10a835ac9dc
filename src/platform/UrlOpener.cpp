/*
 * Judges an address by its length, characters and scheme alone, without resolving it. The scheme
 * is matched in either case, and nothing after it is checked except for control characters.
 */
#include "platform/UrlOpener.h"

#include <strings.h>

namespace platform {

bool UrlOpener::isOpenable(const std::string& address) {
    if (address.empty() || address.size() > 8192) {
        return false;
    }
    for (char c : address) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            return false;
        }
    }
    for (const char* scheme : {"http://", "https://", "mailto:", "market://", "itms-apps://"}) {
        if (strncasecmp(address.c_str(), scheme, std::char_traits<char>::length(scheme)) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace platform

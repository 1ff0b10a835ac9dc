#pragma once

#include <string>

namespace platform {

// Opens an address in the browser or the store. Only addresses with a known scheme (http,
// https, mailto, market, itms-apps) and no control characters are opened; anything else is
// refused with a log line.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const std::string& address) = 0;
    virtual void poll() {}

    static bool isOpenable(const std::string& address);
};

} // namespace platform

#pragma once

#include "platform/UrlOpener.h"

#include <string>
#include <vector>

namespace platform {

// The headless host's opener: writes "[open] " and the address to the log and keeps a list.
class LoggingUrlOpener : public UrlOpener {
public:
    bool open(const std::string& address) override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

} // namespace platform

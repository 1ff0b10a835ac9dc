#pragma once

#include "platform/UrlOpener.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// Runs the desktop's opener program with the address as its one argument (no shell ever sees
// the address). Finished opener processes are reaped in poll().
class DesktopUrlOpener : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open");
    ~DesktopUrlOpener() override;
    bool open(const std::string& address) override;
    void poll() override;
    std::size_t running() const { return children_.size(); }

private:
    std::string program_;
    std::vector<pid_t> children_;
};

} // namespace platform

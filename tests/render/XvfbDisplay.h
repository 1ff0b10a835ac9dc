#pragma once

#include <string>
#include <sys/types.h>

// A private X display for a test: starts Xvfb on a free display number and stops it again.
// When Xvfb is not installed, available() is false and why() says so.
class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool available() const { return pid_ > 0; }
    const std::string& why() const { return why_; }
    // ":N"
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
    std::string why_;
};

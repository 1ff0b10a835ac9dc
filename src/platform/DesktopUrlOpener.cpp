#include "platform/DesktopUrlOpener.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

DesktopUrlOpener::DesktopUrlOpener(std::string program) : program_(std::move(program)) {}

DesktopUrlOpener::~DesktopUrlOpener() {
    poll();
}

bool DesktopUrlOpener::open(const std::string& address) {
    if (!isOpenable(address)) {
        Log::line("[open] refused an address that is not a web or store address");
        return false;
    }
    std::string program = program_;
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int err = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        Log::line("[open] cannot run ", program_, ": ", std::strerror(err));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void DesktopUrlOpener::poll() {
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        pid_t done = ::waitpid(*it, &status, WNOHANG);
        if (done == *it || (done < 0 && errno == ECHILD)) {
            it = children_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform

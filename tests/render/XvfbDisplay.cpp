/*
 * Starts a private Xvfb server and ties its life to the object. The constructor looks for the
 * program on the PATH, tries display numbers until a server opens its socket, and only then sets
 * the process id and name; otherwise it leaves a reason. The destructor ends the server and waits
 * for it.
 */
#include "XvfbDisplay.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string findXvfb() {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // With "/usr/bin:/bin", 13 characters long, start goes 0, 9, 14 and the loop ends; the last
    // entry needs no colon after it.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) {
            end = dirs.size();
        }
        fs::path candidate = fs::path(dirs.substr(start, end - start)) / "Xvfb";
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
        start = end + 1;
    }
    return {};
}

} // namespace

XvfbDisplay::XvfbDisplay() {
    std::string xvfb = findXvfb();
    if (xvfb.empty()) {
        why_ = "Xvfb is not installed (package xvfb)";
        return;
    }
    // Each test process picks from its own range first, so parallel tests rarely collide.
    int base = 100 + static_cast<int>(getpid() % 400);
    // The base lies between 100 and 499: process 1234 gets 134 and tries 134 to 183.
    for (int tries = 0; tries < 50 && pid_ < 0; ++tries) {
        int n = base + tries;
        char lock[64], sock[64];
        std::snprintf(lock, sizeof lock, "/tmp/.X%d-lock", n);
        std::snprintf(sock, sizeof sock, "/tmp/.X11-unix/X%d", n);
        if (fs::exists(lock) || fs::exists(sock)) {
            continue;
        }
        char name[16];
        std::snprintf(name, sizeof name, ":%d", n);
        std::string display = name;
        pid_t pid = fork();
        if (pid == 0) {
            execl(xvfb.c_str(), "Xvfb", display.c_str(), "-screen", "0", "1600x1000x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            // After a failed exec the child must leave at once, without running the exit handlers
            // and stream flushes it inherited from the test.
            _exit(127);
        }
        if (pid < 0) {
            why_ = "cannot start Xvfb";
            return;
        }
        // Wait for its socket; give up on this number if it exits (taken meanwhile).
        for (int i = 0; i < 100; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                // The child is already reaped, so its id is cleared to keep the cleanup below from
                // signalling it.
                pid = -1;
                break;
            }
            if (fs::exists(sock)) {
                pid_ = pid;
                name_ = display;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Still running but without a socket after 100 waits of 50 ms: stop and reap it before
        // trying the next number.
        if (pid > 0 && pid_ < 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    if (pid_ < 0 && why_.empty()) {
        why_ = "no free X display number for Xvfb";
    }
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

/*
 * Saves bytes to a file the user picks in an external dialog program, or under an unused name in
 * the pictures folder when no dialog runs. save() only queues a job; on the worker that job works
 * out the folder, calls ask() and writes the file. ask() starts the program as a child process and
 * reads the chosen path from its standard output. The job and the report share one SaveOutcome,
 * which stays at its defaults when the dialog is cancelled.
 */
#include "platform/DesktopSaveDialog.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

DesktopSaveDialog::DesktopSaveDialog(Worker& worker, DesktopSaveConfig config)
    : worker_(worker), config_(std::move(config)) {}

std::filesystem::path DesktopSaveDialog::picturesFolder() {
    const char* home = std::getenv("HOME");
    std::filesystem::path homeDir = home != nullptr ? home : "/tmp";
    // A relative value is ignored and the search goes on to the user-dirs file.
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env != nullptr && *env == '/') {
        return env;
    }
    std::filesystem::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
        config = xdg;
    } else {
        config = homeDir / ".config";
    }
    // A missing file leaves the stream failed, so the loop never runs and the default at the end
    // applies.
    std::ifstream dirs(config / "user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line)) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        if (line.rfind(key, 0) != 0 || line.back() != '"') {
            continue;
        }
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) {
            value = homeDir.string() + value.substr(5);
        }
        if (!value.empty() && value.front() == '/') {
            return value;
        }
    }
    return homeDir / "Pictures";
}

std::filesystem::path DesktopSaveDialog::freshName(const std::filesystem::path& folder,
                                                   const std::string& name) {
    std::filesystem::path plain(name);
    auto stem = plain.stem().string();
    auto ext = plain.extension().string();
    std::error_code ec;
    auto candidate = folder / name;
    // The number goes before the extension: with shot.png and shot-1.png present the result is
    // shot-2.png. A check that fails with an error counts as a free name.
    for (int i = 1; std::filesystem::exists(candidate, ec) && i < 10000; ++i) {
        candidate = folder / (stem + "-" + std::to_string(i) + ext);
    }
    return candidate;
}

// ran tells the two empty results apart: false means the program could not be started, true means
// it ran but gave no path.
std::optional<std::string> DesktopSaveDialog::ask(const std::string& program,
                                                  const std::filesystem::path& start, bool& ran) {
    ran = false;
    int fds[2];
    if (::pipe(fds) != 0) {
        return std::nullopt;
    }
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(fds[1], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both pipe ends are close-on-exec, but the copy made by dup2 is not, so the child keeps the
    // pipe only as its standard output.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string prog = program;
    std::string a1 = "--file-selection", a2 = "--save", a3 = "--confirm-overwrite";
    std::string a4 = "--filename=" + start.string();
    char* argv[] = {prog.data(), a1.data(), a2.data(), a3.data(), a4.data(), nullptr};
    pid_t pid = 0;
    int err = ::posix_spawnp(&pid, prog.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (err != 0) {
        ::close(fds[0]);
        return std::nullopt;
    }
    ran = true;
    std::string out;
    char buf[512];
    // End of file arrives only because the parent closed its own write end above. A read
    // interrupted by a signal is tried again.
    for (;;) {
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n > 0) {
            out.append(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(fds[0]);
    // Waiting comes after reading, since a child blocked on a full pipe would never exit.
    int status = 0;
    ::waitpid(pid, &status, 0);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty()) {
        return std::nullopt;
    }
    return out;
}

void DesktopSaveDialog::save(const std::string& suggestedName, std::string bytes, Callback done) {
    auto outcome = std::make_shared<SaveOutcome>();
    std::string name = plainFileName(suggestedName);
    worker_.submit(
        [config = config_, name, bytes = std::move(bytes), outcome] {
            auto folder = config.picturesFolder.empty() ? picturesFolder() : config.picturesFolder;
            std::filesystem::path target;
            bool ran = false;
            if (!config.dialogProgram.empty()) {
                auto chosen = ask(config.dialogProgram, folder / name, ran);
                if (ran && !chosen) {
                    return; // cancelled: nothing written
                }
                if (chosen) {
                    target = *chosen;
                }
            }
            if (target.empty()) {
                std::error_code ec;
                std::filesystem::create_directories(folder, ec);
                target = freshName(folder, name);
            }
            writeTo(target, bytes, *outcome);
        },
        report(std::move(done), outcome));
}

} // namespace platform

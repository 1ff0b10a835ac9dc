/*
 * Prepares a command line and a private folder, spawns the game, reaps it and reads back what it
 * left behind. The constructor fixes the paths that the later steps share, and start() turns the
 * stored arguments into a child process. wait() collects the exit status together with the time
 * and memory figures, so those figures hold nothing before it returns. The log and report are read
 * after that, and removeFolder() comes last because it deletes both.
 */
#include "support/GameProcess.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace benchsupport {

namespace fs = std::filesystem;

GameProcess::GameProcess(std::string bench, const std::string& kind, std::vector<std::string> mode)
    : bench_(std::move(bench)) {
    // The name joins kind and process id, so "window" in process 4711 gives
    // frosty-bench-window-4711. Two objects of the same kind in one process would share the
    // folder, and the second constructor would empty it.
    fs::path dir =
        fs::temp_directory_path() / ("frosty-bench-" + kind + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "pictures");
    dir_ = dir.string();
    log_ = (dir / "log.txt").string();
    report_ = (dir / "report.json").string();
    args_.push_back(std::string(FROSTY_BIN_DIR) + "/frosty-chef");
    args_.insert(args_.end(), mode.begin(), mode.end());
    const std::vector<std::string> robot{"--autoplay",
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--log",
                                         log_,
                                         "--autoplay-report",
                                         report_,
                                         "--save-dir",
                                         (dir / "pictures").string(),
                                         "--consent-server",
                                         "http://127.0.0.1:9",
                                         "--ad-autoclose",
                                         "500"};
    args_.insert(args_.end(), robot.begin(), robot.end());
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        // SIGKILL cannot be caught, so the waitpid that follows returns soon and leaves no zombie.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void GameProcess::start() {
    // argv holds pointers into the strings of args_, which must not change until the spawn has
    // returned.
    std::vector<char*> argv;
    for (auto& a : args_) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    started_ = std::chrono::steady_clock::now();
    if (posix_spawn(&pid_, args_[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
        fail("cannot start " + args_[0]);
    }
}

void GameProcess::wait() {
    int status = 0;
    rusage usage{};
    pid_t waited = wait4(pid_, &status, 0, &usage);
    // The child is reaped now and its id may be reused, so the destructor must not signal it.
    pid_ = -1;
    if (waited <= 0) {
        fail("lost the game process");
    }
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    peakMb_ = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // This is the raw wait status, not the exit code: exit code 3 shows as 768.
        fail("the robot did not reach the end (status " + std::to_string(status) + "); see " +
             log_);
    }
}

std::string GameProcess::logText() const {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json GameProcess::finishedReport() const {
    std::ifstream in(report_);
    // With exceptions off, a missing or broken report gives a discarded value, which is no object,
    // so the set stays empty and the check below fails.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    std::set<int> done;
    if (doc.is_object() && doc["steps"].is_array()) {
        for (const auto& s : doc["steps"]) {
            if (s["result"] == "done" && s["index"].is_number_integer()) {
                done.insert(s["index"].get<int>());
            }
        }
    }
    // The set drops repeats, so 32 different integers from 0 to 31 must be all of them. The size
    // is tested first because an empty set has no first element to read.
    if (done.size() != 32 || *done.begin() != 0 || *done.rbegin() != 31) {
        fail("the report does not have every step 0-31 done: " + report_);
    }
    return doc;
}

void GameProcess::removeFolder() {
    fs::remove_all(dir_);
}

void GameProcess::fail(const std::string& why) const {
    std::fprintf(stderr, "%s: %s\n", bench_.c_str(), why.c_str());
    std::abort();
}

} // namespace benchsupport

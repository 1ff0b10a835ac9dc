#pragma once

#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <sys/types.h>
#include <vector>

namespace benchsupport {

// The release game binary as a benchmark's child process: the robot plays the whole game with its
// data, log, report and saved pictures in a folder of this process's own, so that runs side by
// side on one machine share no files. Whatever shows the run did not do its whole work (it did
// not start, did not end with status 0, left steps undone) aborts the benchmark with a line that
// names the bench and where to look.
class GameProcess {
public:
    // `bench` names the benchmark in failure lines, `kind` the run's folder; `mode` goes before
    // the robot's options ("--headless", "--no-pacing", or nothing for the paced window).
    GameProcess(std::string bench, const std::string& kind, std::vector<std::string> mode);
    // A game still running is stopped.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    void start();
    pid_t pid() const { return pid_; }
    // Waits for the game to end: its wall time and the kernel's high-water mark of its resident
    // memory. Aborts unless it ended with status 0.
    void wait();
    double seconds() const { return seconds_; }
    double peakMb() const { return peakMb_; }

    const std::string& logPath() const { return log_; }
    const std::string& reportPath() const { return report_; }
    std::string logText() const;
    // The robot's report; aborts unless every step 0-31 is done.
    nlohmann::json finishedReport() const;

    // Once the run's figures are read; a failed run's folder stays for a look.
    void removeFolder();
    [[noreturn]] void fail(const std::string& why) const;

private:
    std::string bench_;
    std::string dir_, log_, report_;
    std::vector<std::string> args_;
    pid_t pid_ = -1;
    std::chrono::steady_clock::time_point started_;
    double seconds_ = 0;
    double peakMb_ = 0;
};

} // namespace benchsupport

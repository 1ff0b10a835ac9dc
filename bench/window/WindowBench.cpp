// The robot plays the whole game in the window (release build, on the display in DISPLAY; a
// clear line and no figure without one): peak resident memory of the frosty-chef process beside
// its budget (150 MB), the part of it that is the software OpenGL driver's own mappings (its
// libraries, shader cache and presenting image: a phone's GPU driver maps none of them), and the
// raster cache's peak bytes beside its budget.
// Each run first checks that the window opened and that the robot reached the end with every
// step 0-31 done, and aborts otherwise.
#include "support/GameProcess.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>

namespace {

constexpr double kBudgetMb = 150;

struct Run {
    double peakMb = 0;    // the kernel's high-water mark of the process
    double sampledMb = 0; // the largest resident size sampled
    double driverMb = 0;  // of that sample, the software OpenGL driver's libraries
    double cacheMiB = 0, cacheBudgetMiB = 0;
};

// Resident kilobytes of the process, and of that what the software OpenGL driver's own mappings
// hold: its libraries (its shader compiler and the driver itself), its shader cache and the
// shared-memory image it puts frames on the X display through. A phone's GPU driver has none of
// them in the app's memory.
std::pair<long, long> resident(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::string line;
    long total = 0, driver = 0;
    bool inDriver = false;
    while (std::getline(in, line)) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') != std::string::npos && line.find(' ') > line.find('-')) {
            inDriver = line.find("libLLVM") != std::string::npos ||
                       line.find("/dri/") != std::string::npos ||
                       line.find("mesa_shader_cache") != std::string::npos ||
                       line.find("/SYSV") != std::string::npos;
        } else if (line.rfind("Rss:", 0) == 0) {
            long kb = std::strtol(line.c_str() + 4, nullptr, 10);
            total += kb;
            driver += inDriver ? kb : 0;
        }
    }
    return {total, driver};
}

Run playWholeGame() {
    benchsupport::GameProcess game("bench_window", "window", {});
    game.start();
    const pid_t pid = game.pid();
    Run run;
    std::atomic<bool> done{false};
    std::thread sampler([&] {
        long best = 0;
        while (!done) {
            auto [total, driver] = resident(pid);
            if (total > best) {
                best = total;
                run.sampledMb = static_cast<double>(total) / 1024;
                run.driverMb = static_cast<double>(driver) / 1024;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    });
    game.wait();
    done = true;
    sampler.join();
    run.peakMb = game.peakMb();
    std::string all = game.logText();
    if (all.find("[window] first frame") == std::string::npos) {
        game.fail("the game did not draw in a window; see " + game.logPath());
    }
    // "[window] raster cache peak N KiB (budget M KiB)"
    const std::string peak = "[window] raster cache peak ";
    auto at = all.find(peak);
    if (at == std::string::npos) {
        game.fail("the log lacks the raster cache's peak: " + game.logPath());
    }
    run.cacheMiB = std::strtod(all.c_str() + at + peak.size(), nullptr) / 1024;
    auto budget = all.find("(budget ", at);
    if (budget == std::string::npos) {
        game.fail("the log lacks the raster cache's budget: " + game.logPath());
    }
    run.cacheBudgetMiB = std::strtod(all.c_str() + budget + 8, nullptr) / 1024;
    game.finishedReport();
    game.removeFolder(); // kept for a look when the run fails
    return run;
}

void BM_WindowWholeGame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::printf("bench_window: no display (DISPLAY is unset): skipped; run it under a display, "
                    "e.g. Xvfb :77 -screen 0 1600x1000x24 & DISPLAY=:77 bench_window\n");
        state.SkipWithError("no display");
        return;
    }
    Run worst;
    for (auto _ : state) {
        Run r = playWholeGame();
        if (r.peakMb > worst.peakMb) {
            worst.peakMb = r.peakMb;
        }
        if (r.sampledMb > worst.sampledMb) {
            worst.sampledMb = r.sampledMb;
            worst.driverMb = r.driverMb;
        }
        worst.cacheMiB = std::max(worst.cacheMiB, r.cacheMiB);
        worst.cacheBudgetMiB = r.cacheBudgetMiB;
    }
    state.counters["peak_rss_MB"] = worst.peakMb;
    state.counters["driver_maps_MB"] = worst.driverMb;
    state.counters["cache_peak_MiB"] = worst.cacheMiB;
    char label[256];
    std::snprintf(label, sizeof label,
                  "peak RSS %.1f MB (budget %.0f MB), of it %.1f MB the software GL driver's "
                  "mappings; raster cache peak %.1f MiB (budget %.0f MiB)",
                  worst.peakMb, kBudgetMb, worst.driverMb, worst.cacheMiB, worst.cacheBudgetMiB);
    state.SetLabel(label);
    std::printf("%s%s\n", label, worst.peakMb > kBudgetMb ? "  OVER" : "");
}
BENCHMARK(BM_WindowWholeGame)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

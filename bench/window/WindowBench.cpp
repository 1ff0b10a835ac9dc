// The robot plays the whole game in the window (release build, on the display in DISPLAY; a
// clear line and no figure without one): peak resident memory of the frosty-chef process beside
// its budget (150 MB), the part of it that is the software OpenGL driver's own mappings (its
// libraries, shader cache and presenting image: a phone's GPU driver maps none of them), and the
// raster cache's peak bytes beside its budget.
// Each run first checks that the window opened and that the robot reached the end with every
// step 0-31 done, and aborts otherwise.
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kBudgetMb = 150;

struct Run {
    double peakMb = 0;    // the kernel's high-water mark of the process
    double sampledMb = 0; // the largest resident size sampled
    double driverMb = 0;  // of that sample, the software OpenGL driver's libraries
    double cacheMiB = 0, cacheBudgetMiB = 0;
};

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "bench_window: %s\n", why.c_str());
    std::abort();
}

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
    fs::path dir = fs::temp_directory_path() / "frosty-bench-window";
    fs::remove_all(dir);
    fs::create_directories(dir / "pictures");
    std::string bin = std::string(FROSTY_BIN_DIR) + "/frosty-chef";
    std::string log = (dir / "log.txt").string(), report = (dir / "report.json").string();
    std::vector<std::string> args{bin,
                                  "--autoplay",
                                  "--data-dir",
                                  (dir / "data").string(),
                                  "--log",
                                  log,
                                  "--autoplay-report",
                                  report,
                                  "--save-dir",
                                  (dir / "pictures").string(),
                                  "--consent-server",
                                  "http://127.0.0.1:9",
                                  "--ad-autoclose",
                                  "500"};
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, bin.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        fail("cannot start " + bin);
    }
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
    int status = 0;
    rusage usage{};
    pid_t waited = wait4(pid, &status, 0, &usage);
    done = true;
    sampler.join();
    if (waited != pid) {
        fail("lost the game process");
    }
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail("the robot did not reach the end (status " + std::to_string(status) + "); see " + log);
    }
    std::ifstream logIn(log);
    std::stringstream text;
    text << logIn.rdbuf();
    std::string all = text.str();
    if (all.find("[window] first frame") == std::string::npos) {
        fail("the game did not draw in a window; see " + log);
    }
    // "[window] raster cache peak N KiB (budget M KiB)"
    const std::string peak = "[window] raster cache peak ";
    auto at = all.find(peak);
    if (at == std::string::npos) {
        fail("the log lacks the raster cache's peak: " + log);
    }
    char* end = nullptr;
    run.cacheMiB = std::strtod(all.c_str() + at + peak.size(), &end) / 1024;
    auto budget = all.find("(budget ", at);
    if (budget == std::string::npos) {
        fail("the log lacks the raster cache's budget: " + log);
    }
    run.cacheBudgetMiB = std::strtod(all.c_str() + budget + 8, nullptr) / 1024;
    std::ifstream in(report);
    auto doc = nlohmann::json::parse(in, nullptr, false);
    std::set<int> stepsDone;
    if (doc.is_object() && doc["steps"].is_array()) {
        for (const auto& s : doc["steps"]) {
            if (s["result"] == "done") {
                stepsDone.insert(s["index"].get<int>());
            }
        }
    }
    if (stepsDone.size() != 32 || *stepsDone.begin() != 0 || *stepsDone.rbegin() != 31) {
        fail("the report does not have every step 0-31 done: " + report);
    }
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

// The robot plays the whole game headless in the release build: wall time and peak resident
// memory of the frosty-chef process, beside their budgets (60 s, 120 MB), and each scene's
// game-thread time per frame from the robot's report (goals: 95th percentile 0.5 ms, worst
// 2 ms). Each run first checks that the robot reached the end with every step 0-31 done, and
// aborts otherwise.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kBudgetSeconds = 60;
constexpr double kBudgetMb = 120;
constexpr double kGoalP95Ms = 0.5;
constexpr double kGoalWorstMs = 2;

struct SceneFrames {
    int index = 0;
    std::string scene;
    double p95 = 0;
    double worst = 0;
};

struct Run {
    double seconds = 0;
    double peakMb = 0;
    std::vector<SceneFrames> scenes;
};

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "bench_autoplay: %s\n", why.c_str());
    std::abort();
}

Run playWholeGame() {
    fs::path dir = fs::temp_directory_path() / "frosty-bench-autoplay";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string bin = std::string(FROSTY_BIN_DIR) + "/frosty-chef";
    std::string data = (dir / "data").string(), log = (dir / "log.txt").string();
    std::string report = (dir / "report.json").string();
    std::string pictures = (dir / "pictures").string();
    fs::create_directories(pictures);
    std::vector<std::string> args{bin,
                                  "--headless",
                                  "--autoplay",
                                  "--data-dir",
                                  data,
                                  "--log",
                                  log,
                                  "--autoplay-report",
                                  report,
                                  "--save-dir",
                                  pictures,
                                  "--consent-server",
                                  "http://127.0.0.1:9",
                                  "--ad-autoclose",
                                  "500"};
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, bin.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        fail("cannot start " + bin);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        fail("lost the game process");
    }
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail("the robot did not reach the end (status " + std::to_string(status) + "); see " + log);
    }
    std::ifstream in(report);
    auto doc = nlohmann::json::parse(in, nullptr, false);
    std::set<int> done;
    if (doc.is_object() && doc["steps"].is_array()) {
        for (const auto& s : doc["steps"]) {
            if (s["result"] == "done") {
                done.insert(s["index"].get<int>());
            }
            const auto& f = s["frame_ms"];
            if (f.is_object()) {
                run.scenes.push_back({s["index"].get<int>(), s["scene"].get<std::string>(),
                                      f["p95"].get<double>(), f["worst"].get<double>()});
            }
        }
    }
    if (done.size() != 32 || *done.begin() != 0 || *done.rbegin() != 31) {
        fail("the report does not have every step 0-31 done: " + report);
    }
    if (run.scenes.size() < 32) {
        fail("the report lacks the frame times of some steps: " + report);
    }
    return run;
}

void BM_AutoplayWholeGame(benchmark::State& state) {
    Run worst;
    for (auto _ : state) {
        Run r = playWholeGame();
        worst.seconds = std::max(worst.seconds, r.seconds);
        worst.peakMb = std::max(worst.peakMb, r.peakMb);
        if (worst.scenes.empty()) {
            worst.scenes = r.scenes;
        }
        for (std::size_t i = 0; i < r.scenes.size() && i < worst.scenes.size(); ++i) {
            worst.scenes[i].p95 = std::max(worst.scenes[i].p95, r.scenes[i].p95);
            worst.scenes[i].worst = std::max(worst.scenes[i].worst, r.scenes[i].worst);
        }
    }
    double p95 = 0, worstFrame = 0;
    for (const auto& sc : worst.scenes) {
        std::printf("step %2d %-24s game thread per frame: p95 %.3f ms (goal %.1f), worst %.3f ms "
                    "(goal %.0f)%s\n",
                    sc.index, sc.scene.c_str(), sc.p95, kGoalP95Ms, sc.worst, kGoalWorstMs,
                    sc.p95 > kGoalP95Ms || sc.worst > kGoalWorstMs ? "  OVER" : "");
        p95 = std::max(p95, sc.p95);
        worstFrame = std::max(worstFrame, sc.worst);
    }
    state.counters["frame_p95_ms"] = p95;
    state.counters["frame_worst_ms"] = worstFrame;
    state.counters["wall_s"] = worst.seconds;
    state.counters["peak_rss_MB"] = worst.peakMb;
    char label[128];
    std::snprintf(label, sizeof label,
                  "wall %.2f s (budget %.0f s), peak RSS %.1f MB (budget %.0f MB)", worst.seconds,
                  kBudgetSeconds, worst.peakMb, kBudgetMb);
    state.SetLabel(label);
}
BENCHMARK(BM_AutoplayWholeGame)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

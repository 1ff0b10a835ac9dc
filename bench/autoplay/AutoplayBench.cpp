// The robot plays the whole game in the release build, twice:
//   BM_AutoplayWholeGame       headless (draws nothing; what CI runs): wall time and peak resident
//                              memory of the process beside their budgets (60 s, 120 MB), and
//                              each scene's game-thread time per frame (input and the stage's
//                              tick);
//   BM_AutoplayWholeGameDrawn  in the window on a private Xvfb display (Mesa's llvmpipe), ticks
//                              unpaced: each scene's whole game-thread frame (input, tick,
//                              flattening, cache upkeep, submitting and handing the frame to the
//                              driver; presenting excluded) and the raster caches' peak bytes.
// Goals per scene: 95th percentile 0.5 ms, worst 2 ms. Each run first checks that the robot
// reached the end with every step 0-31 done and timed (and, drawn, that the window really drew),
// and aborts otherwise.
#include "XvfbDisplay.h"
#include "support/GameProcess.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

constexpr double kBudgetSeconds = 60;
constexpr double kBudgetMb = 120;
constexpr double kGoalP95Ms = 0.5;
constexpr double kGoalWorstMs = 2;
constexpr double kMiB = 1024.0 * 1024.0;

struct SceneFrames {
    int index = 0;
    std::string scene;
    double p95 = 0;
    double worst = 0;
    double rasterPeak = 0; // bytes
    // The window's drawing thread (drawn runs): drawing, the driver hand-off, textures made
    // ahead. Not the game thread's time; shown beside it.
    double drawP95 = 0, drawWorst = 0;
};

struct Run {
    double seconds = 0;
    double peakMb = 0;
    double cacheBudget = 0; // bytes; the window's raster cache
    std::vector<SceneFrames> scenes;
};

Run playWholeGame(bool drawn) {
    benchsupport::GameProcess game("bench_autoplay", drawn ? "drawn" : "autoplay",
                                   {drawn ? "--no-pacing" : "--headless"});
    game.start();
    game.wait();
    Run run;
    run.seconds = game.seconds();
    run.peakMb = game.peakMb();
    if (drawn) {
        std::string text = game.logText();
        const std::string budget = "[window] raster cache budget ";
        std::size_t at = text.find(budget);
        if (text.find("[window] open") == std::string::npos || at == std::string::npos) {
            game.fail("the game did not draw in a window; see " + game.logPath());
        }
        run.cacheBudget = std::atof(text.c_str() + at + budget.size()) * kMiB;
    }
    auto doc = game.finishedReport();
    double rasterSeen = 0;
    for (const auto& s : doc["steps"]) {
        const auto& f = s["frame_ms"];
        if (f.is_object()) {
            double peak = s.value("raster_peak_bytes", 0.0);
            rasterSeen = std::max(rasterSeen, peak);
            SceneFrames sc{s["index"].get<int>(), s["scene"].get<std::string>(),
                           f["p95"].get<double>(), f["worst"].get<double>(), peak};
            if (const auto d = s.find("draw_ms"); d != s.end() && d->is_object()) {
                sc.drawP95 = (*d)["p95"].get<double>();
                sc.drawWorst = (*d)["worst"].get<double>();
            }
            run.scenes.push_back(sc);
        }
    }
    if (run.scenes.size() < 32) {
        game.fail("the report lacks the frame times of some steps: " + game.reportPath());
    }
    if (drawn && !(rasterSeen > 0)) {
        game.fail("the drawn run reports no rasters: " + game.reportPath());
    }
    if (drawn && std::any_of(run.scenes.begin(), run.scenes.end(),
                             [](const SceneFrames& sc) { return !(sc.drawWorst > 0); })) {
        game.fail("the drawn run reports a step its drawing thread drew nothing in: " +
                  game.reportPath());
    }
    game.removeFolder(); // kept for a look when the run fails
    return run;
}

// The worst of several runs, scene by scene.
void keepWorst(Run& worst, const Run& r) {
    worst.seconds = std::max(worst.seconds, r.seconds);
    worst.peakMb = std::max(worst.peakMb, r.peakMb);
    worst.cacheBudget = r.cacheBudget;
    if (worst.scenes.empty()) {
        worst.scenes = r.scenes;
    }
    for (std::size_t i = 0; i < r.scenes.size() && i < worst.scenes.size(); ++i) {
        worst.scenes[i].p95 = std::max(worst.scenes[i].p95, r.scenes[i].p95);
        worst.scenes[i].worst = std::max(worst.scenes[i].worst, r.scenes[i].worst);
        worst.scenes[i].rasterPeak = std::max(worst.scenes[i].rasterPeak, r.scenes[i].rasterPeak);
        worst.scenes[i].drawP95 = std::max(worst.scenes[i].drawP95, r.scenes[i].drawP95);
        worst.scenes[i].drawWorst = std::max(worst.scenes[i].drawWorst, r.scenes[i].drawWorst);
    }
}

// One line per scene beside the goals, then the scenes over them; the counters.
void report(benchmark::State& state, const Run& run, bool drawn) {
    double p95 = 0, worstFrame = 0, rasterPeak = 0;
    std::string over;
    for (const auto& sc : run.scenes) {
        bool isOver = sc.p95 > kGoalP95Ms || sc.worst > kGoalWorstMs;
        std::string cache;
        if (drawn) {
            char text[160];
            std::snprintf(text, sizeof text,
                          ", raster cache peak %.1f MiB (budget %.0f MiB); drawing thread p95 "
                          "%.2f ms, worst %.2f ms",
                          sc.rasterPeak / kMiB, run.cacheBudget / kMiB, sc.drawP95, sc.drawWorst);
            cache = text;
        }
        std::printf("step %2d %-24s game thread per frame: p95 %.3f ms (goal %.1f), worst %.3f ms "
                    "(goal %.0f)%s%s\n",
                    sc.index, sc.scene.c_str(), sc.p95, kGoalP95Ms, sc.worst, kGoalWorstMs,
                    cache.c_str(), isOver ? "  OVER" : "");
        if (isOver) {
            over += (over.empty() ? "" : ", ") + std::to_string(sc.index) + " " + sc.scene;
        }
        p95 = std::max(p95, sc.p95);
        worstFrame = std::max(worstFrame, sc.worst);
        rasterPeak = std::max(rasterPeak, sc.rasterPeak);
    }
    std::printf("%s: scenes over a goal: %s\n", drawn ? "drawn" : "headless",
                over.empty() ? "none" : over.c_str());
    state.counters["frame_p95_ms"] = p95;
    state.counters["frame_worst_ms"] = worstFrame;
    state.counters["wall_s"] = run.seconds;
    state.counters["peak_rss_MB"] = run.peakMb;
    if (drawn) {
        state.counters["raster_peak_MiB"] = rasterPeak / kMiB;
    }
}

void BM_AutoplayWholeGame(benchmark::State& state) {
    Run worst;
    for (auto _ : state) {
        keepWorst(worst, playWholeGame(false));
    }
    report(state, worst, false);
    char label[128];
    std::snprintf(label, sizeof label,
                  "wall %.2f s (budget %.0f s), peak RSS %.1f MB (budget %.0f MB)", worst.seconds,
                  kBudgetSeconds, worst.peakMb, kBudgetMb);
    state.SetLabel(label);
}
BENCHMARK(BM_AutoplayWholeGame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutoplayWholeGameDrawn(benchmark::State& state) {
    std::unique_ptr<XvfbDisplay> display;
    if (std::getenv("DISPLAY") == nullptr) {
        display = std::make_unique<XvfbDisplay>();
        if (!display->available()) {
            state.SkipWithError(("no display: " + display->why()).c_str());
            return;
        }
        setenv("DISPLAY", display->name().c_str(), 1);
    }
    Run worst;
    for (auto _ : state) {
        keepWorst(worst, playWholeGame(true));
    }
    report(state, worst, true);
    char label[64];
    std::snprintf(label, sizeof label, "wall %.1f s, peak RSS %.0f MB", worst.seconds,
                  worst.peakMb);
    state.SetLabel(label);
}
BENCHMARK(BM_AutoplayWholeGameDrawn)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// One tick (timers, ENTER_FRAME, timelines; no rendering) of a scene of 500 clip instances,
// each a looping 60-frame clip whose two placements tween position, scale, rotation and alpha.
#include "reel/Clip.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/Stage.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// The first Dot's last key returns to its starting position, rotation and scale, so the loop has
// no jump. The second Dot's span ends at frame 45 of 60, so the number of placed Dots changes
// within each loop.
const char* kScene = R"({"symbols": {
  "Dot": {"layers": [{"spans": [{"shape": {"circle": [0, 0, 10], "fill": "#F47C8A"}}]}]},
  "Mover": {"frames": 60, "layers": [
    {"spans": [{"symbol": "Dot", "x": 0, "y": 0, "tween": "inOut",
                "keys": [{"frame": 30, "x": 100, "y": 40, "rotation": 180, "scale": 1.5},
                         {"frame": 60, "x": 0, "y": 0, "rotation": 0, "scale": 1}]}]},
    {"spans": [{"frames": [1, 45], "symbol": "Dot", "alpha": 0, "keys": [{"frame": 45, "alpha": 1}]}]}
  ]}
}})";

void BM_TickOf500TweenedClips(benchmark::State& state) {
    reel::Library lib;
    auto r = reel::LibraryLoader::loadText(lib, "bench.json", kScene);
    if (!r.ok()) {
        state.SkipWithError(r.errors.front().c_str());
        return;
    }
    auto stage = std::make_shared<reel::Stage>();
    for (int i = 0; i < 500; ++i) {
        auto c = lib.create("Mover");
        c->setPosition((i % 25) * 50.0, (i / 25) * 38.0);
        // Start frames are spread over 1 to 60 (i = 59 starts at 60, i = 60 at 1 again), so the
        // clips do not all reach a key or loop on the same tick.
        c->gotoAndPlay(1 + i % 60);
        stage->addChild(c);
    }
    double now = 0;
    for (auto _ : state) {
        // The stage is given a running time, not a step, so it must grow by one tick period per
        // iteration.
        now += reel::Stage::kTickMs;
        stage->tick(now);
    }
    stage->removeChildren();
}
// Each repetition calls the function again and builds a new scene, outside the timed loop.
BENCHMARK(BM_TickOf500TweenedClips)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

// Component benchmarks:
//   PlaceFiftyComponents   a frame of 50 pick-and-drop components, each with its item, target
//                          and shadow, entered and left again; the components set themselves up
//                          (name parsing, partner lookups, listeners); budget 1 ms a frame
//   MoveWhileCarrying      one pointer move through the stage's input path while an item is
//                          carried over a frame of 20 targets; budget 0.05 ms a move
// Each checks that it did the whole work (every component waiting, the item on the pointer) and
// aborts otherwise.
#include "link/LinkClasses.h"
#include "link/MulPickDownMC.h"
#include "link/PickMCContinPlayMC.h"
#include "platform/Log.h"
#include "reel/ClassRegistry.h"
#include "reel/Clip.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/Stage.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kComponents = 50;
constexpr int kTargets = 20;

std::string span(const std::string& what, const std::string& name, int frames, double x, double y) {
    return R"({ "spans": [ { "frames": )" + std::to_string(frames) + R"(, )" + what +
           R"(, "name": ")" + name + R"(", "x": )" + std::to_string(x) + R"(, "y": )" +
           std::to_string(y) + " } ] }";
}

// Frame 1 is empty; frame 2 holds 50 pairs with their components. A second symbol holds one
// item and 20 targets for the multi-item drop.
std::string library() {
    std::string layers;
    for (int i = 0; i < kComponents; ++i) {
        std::string n = std::to_string(i + 1);
        double x = 20.0 * (i % 25), y = 300.0 * (i / 25);
        layers += span(R"("symbol": "BxBox")", "tar_" + n, 2, x, y + 150) + ",\n";
        layers += span(R"("symbol": "BxBox")", "good_" + n + "_shadow", 2, x, y + 5) + ",\n";
        layers += span(R"("symbol": "BxBox")", "good_" + n, 2, x, y) + ",\n";
        layers += span(R"("symbol": "BxPick")", "fix_" + n + "__sound_Yeti", 2, 0, 0) + ",\n";
    }
    std::string targets;
    for (int i = 0; i < kTargets; ++i) {
        targets += span(R"("symbol": "BxBox")", "tar_" + std::to_string(i + 1), 1,
                        300.0 + 45 * (i % 10), 100.0 + 200 * (i / 10)) +
                   ",\n";
    }
    return R"({ "symbols": {
  "BxBox": { "layers": [ { "spans": [ { "shape": { "rect": [0, 0, 40, 40], "fill": "#3366FF" } } ] } ] },
  "BxPick": { "class": "PickMCContinPlayMC" },
  "BxMulDown": { "class": "MulPickDownMC" },
  "BxFrame": { "frames": 2, "layers": [ )" +
           layers.substr(0, layers.size() - 2) + R"( ] },
  "BxCarry": { "layers": [ )" +
           targets + span(R"("symbol": "BxBox")", "good_1", 1, 50, 600) + ",\n" +
           span(R"("symbol": "BxMulDown")", "drop", 1, 0, 0) + R"( ] }
} })";
}

struct World {
    reel::ClassRegistry registry;
    reel::Library lib{&registry};
    World() {
        platform::Log::instance().setSink([](std::string_view) {});
        links::LinkClasses::registerAll(registry);
        auto r = reel::LibraryLoader::loadText(lib, "bench.json", library());
        if (!r.ok()) {
            for (const auto& e : r.errors) {
                std::fprintf(stderr, "%s\n", e.c_str());
            }
            std::abort();
        }
    }
};

void BM_PlaceFiftyComponents(benchmark::State& state) {
    World w;
    auto stage = std::make_shared<reel::Stage>();
    auto host = w.lib.create("BxFrame");
    stage->addChild(host);
    long frames = 0;
    for (auto _ : state) {
        host->gotoAndStop(2);
        int waiting = 0;
        for (const auto& c : host->children()) {
            if (auto* p = dynamic_cast<links::PickMCContinPlayMC*>(c.get()); p && p->gesture()) {
                ++waiting;
            }
        }
        if (waiting != kComponents) {
            std::fprintf(stderr, "place bench: %d of %d components waiting\n", waiting,
                         kComponents);
            std::abort();
        }
        host->gotoAndStop(1);
        ++frames;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["budget_us"] = 1000;
    stage->removeChildren();
}
BENCHMARK(BM_PlaceFiftyComponents)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MoveWhileCarrying(benchmark::State& state) {
    World w;
    auto stage = std::make_shared<reel::Stage>();
    auto host = w.lib.create("BxCarry");
    stage->addChild(host);
    auto item = host->childByName("good_1");
    stage->pointerDown({60, 610});
    if (stage->following() != item) {
        std::fprintf(stderr, "carry bench: the item is not carried\n");
        std::abort();
    }
    long moves = 0;
    double x = 0, y = 0;
    for (auto _ : state) {
        x = 100.0 + static_cast<double>(moves % 900);
        y = 50.0 + static_cast<double>((moves * 7) % 600);
        stage->pointerMove({x, y});
        ++moves;
    }
    if (stage->following() != item || item->x() != x || item->y() != y) {
        std::fprintf(stderr, "carry bench: the item did not follow the pointer\n");
        std::abort();
    }
    stage->pointerUp({x, y});
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["budget_us"] = 50;
    stage->removeChildren();
}
BENCHMARK(BM_MoveWhileCarrying)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

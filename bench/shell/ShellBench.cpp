// Scene clip benchmarks:
//   EraseStrokeSegment   one stroke segment of the frost window: the stroke picture redrawn and
//                        the 400 × 400 mask refilled and erased by it, on strokes of up to 100
//                        segments; budget 2 ms a segment
// It checks that it did the whole work (the strokes cleared the cover, the rest still covers)
// and aborts otherwise.
#include "reel/ClassRegistry.h"
#include "reel/Image.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/Stage.h"
#include "shell/EraseMaskClip.h"
#include "shell/SceneClasses.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kSegmentsPerStroke = 100;

constexpr const char* kLibrary = R"({ "symbols": {
  "Cover": { "layers": [ { "spans": [ { "shape": { "rect": [0, 0, 400, 400], "fill": "#BFE6F7" } } ] } ] },
  "Frost": { "class": "EraseMaskClip", "layers": [ { "spans": [ { "symbol": "Cover", "name": "maskee" } ] } ] }
} })";

void BM_EraseStrokeSegment(benchmark::State& state) {
    reel::ClassRegistry registry;
    shell::SceneClasses::registerAll(registry);
    reel::Library library(&registry);
    if (!reel::LibraryLoader::loadText(library, "frost.json", kLibrary).ok()) {
        std::fprintf(stderr, "erase bench: the fixture library does not load\n");
        std::abort();
    }
    auto stage = std::make_shared<reel::Stage>();
    std::shared_ptr<reel::Clip> clip;
    shell::EraseMaskClip* frost = nullptr;
    long segments = 0;
    long cleared = 0;
    auto fresh = [&] {
        stage->removeChildren();
        clip = library.create("Frost");
        stage->addChild(clip);
        frost = dynamic_cast<shell::EraseMaskClip*>(clip.get());
    };
    auto check = [&] {
        // The zigzag's points are rubbed away; the bottom strip is never touched.
        if (frost == nullptr || frost->mask() == nullptr ||
            (frost->mask()->pixel(20, 20) >> 24) != 0 ||
            (frost->mask()->pixel(200, 395) >> 24) != 0xFF) {
            std::fprintf(stderr, "erase bench: the mask does not show the strokes\n");
            std::abort();
        }
        ++cleared;
    };
    fresh();
    frost->strokeTo({20, 20});
    for (auto _ : state) {
        int i = static_cast<int>(segments % kSegmentsPerStroke);
        double x = 20 + (i % 10) * 36.0;
        double y = 20 + (i / 10) * 32.0 + (i % 2) * 12.0;
        frost->strokeTo({x, y});
        ++segments;
        if (i == kSegmentsPerStroke - 1) {
            state.PauseTiming();
            check();
            fresh();
            frost->strokeTo({20, 20});
            state.ResumeTiming();
        }
    }
    check();
    state.counters["strokes"] = static_cast<double>(cleared);
    state.counters["budget_ms"] = 2;
    stage->removeChildren();
}
BENCHMARK(BM_EraseStrokeSegment)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

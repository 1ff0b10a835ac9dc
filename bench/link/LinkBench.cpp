// Interaction component benchmarks:
//   TraceMoveOver40Segments   one pointer move through the stage's input path over a trace of
//                             40 segments, the trace engine following it; budget 0.05 ms a move
//   FinalPictureCapture       the final picture: a scene of 1280 × 768 drawn by the CPU backend
//                             into an image with its buttons left out, then JPEG at quality 100;
//                             budget 60 ms
// Each checks that it did the whole work (every trace completed, the picture whole and
// decodable) and aborts otherwise.
#include "link/DoubleCutMoveHelp.h"
#include "reel/Clip.h"
#include "reel/Image.h"
#include "reel/Shape.h"
#include "reel/Stage.h"
#include "reel/TextField.h"
#include "steps/StagePicture.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kSegments = 40;

std::shared_ptr<reel::Shape> rect(double x, double y, double w, double h, std::uint32_t rgb,
                                  bool area = false) {
    auto s = std::make_shared<reel::Shape>();
    if (area) {
        s->setHitArea(true);
    }
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, w, h);
    s->setPosition(x, y);
    return s;
}

void BM_TraceMoveOver40Segments(benchmark::State& state) {
    auto stage = std::make_shared<reel::Stage>();
    auto host = std::make_shared<reel::Clip>();
    auto traced = std::make_shared<reel::Container>();
    stage->addChild(host);
    host->addChild(traced);
    // Background and scenery under the path, as a scene has.
    traced->addChild(rect(0, 0, 1280, 768, 0xBFE6F7));
    for (int i = 0; i < kSegments; ++i) {
        auto seg = rect(20.0 + 30 * i, 300, 30, 60, 0, true);
        seg->setName("mc_" + std::to_string(i));
        traced->addChild(seg);
    }
    links::DoubleCutMoveHelp help;
    long completed = 0;
    std::function<void()> end = [&] {
        ++completed;
        help.setData(*traced, end);
    };
    help.setIsDoubleLine(false);
    help.setLockDir(true);
    help.setData(*traced, end);
    long moves = 0;
    for (auto _ : state) {
        int i = static_cast<int>(moves % kSegments);
        stage->pointerMove({35.0 + 30 * i, 330});
        ++moves;
    }
    if (completed != moves / kSegments) {
        std::fprintf(stderr, "trace bench: %ld traces completed of %ld\n", completed,
                     moves / kSegments);
        std::abort();
    }
    state.counters["traces"] = static_cast<double>(completed);
    state.counters["budget_us"] = 50;
    host->removeChildren();
    stage->removeChildren();
}
BENCHMARK(BM_TraceMoveOver40Segments)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_FinalPictureCapture(benchmark::State& state) {
    auto stage = std::make_shared<reel::Stage>();
    auto scene = std::make_shared<reel::Container>();
    stage->addChild(scene);
    scene->addChild(rect(0, 0, 1280, 768, 0xFCEBD3));
    scene->addChild(rect(0, 500, 1280, 268, 0xE8C9A0));
    for (int i = 0; i < 60; ++i) {
        auto dot = std::make_shared<reel::Shape>();
        dot->graphics().lineStyle(4, 0x5B3A29);
        dot->graphics().beginFill(i % 2 ? 0xF47C8A : 0x9ED9C3);
        dot->graphics().drawEllipse(0, 0, 40, 30);
        dot->setPosition(80.0 + (i % 12) * 100, 120.0 + (i / 12) * 110);
        dot->setRotation(i * 7.0);
        scene->addChild(dot);
    }
    auto label = std::make_shared<reel::TextField>();
    label->setText("Frosty Chef");
    label->setPosition(500, 20);
    scene->addChild(label);
    std::vector<std::shared_ptr<reel::DisplayObject>> buttons;
    for (const char* name : {"btn_replay", "btn_save", "btn_more_game", "btn_music"}) {
        auto b = rect(40.0 + buttons.size() * 300, 640, 120, 100, 0x6C7BD9);
        b->setName(name);
        scene->addChild(b);
        buttons.push_back(b);
    }
    std::vector<std::uint8_t> jpeg;
    for (auto _ : state) {
        reel::Image picture = steps::StagePicture::capture(*stage, buttons);
        jpeg = picture.encodeJpeg(steps::StagePicture::kQuality);
        benchmark::DoNotOptimize(jpeg.data());
    }
    auto back = reel::Image::decode(std::string(jpeg.begin(), jpeg.end()));
    // Whole: the stage's size, the scene drawn, the buttons left out, the buttons shown again.
    if (!back || back->width() != 1280 || back->height() != 768 ||
        (back->color(100, 690) & 0xFF) > 0xC0 || !buttons[0]->visible()) {
        std::fprintf(stderr, "picture bench: the picture is not the whole stage\n");
        std::abort();
    }
    state.counters["jpeg_kib"] = static_cast<double>(jpeg.size()) / 1024;
    state.counters["budget_ms"] = 60;
    stage->removeChildren();
}
BENCHMARK(BM_FinalPictureCapture)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

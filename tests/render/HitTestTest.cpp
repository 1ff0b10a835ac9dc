#include "TestPaths.h"
#include "reel/Art.h"
#include "reel/Clip.h"
#include "reel/Image.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/Picture.h"
#include "reel/Shape.h"
#include "reel/Stage.h"
#include "reel/render/ArtStore.h"
#include "reel/render/StageRenderer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

struct Probe {
    reel::Point p;
    bool byShape;
    bool hits;
};

// The "C" art: bars at the top and bottom, a notch open to the right between y 30 and 70.
TEST(HitTest, ConcaveArtHitsOnlyWhereItIsDrawn) {
    auto stage = std::make_shared<reel::Stage>();
    stage->setRenderSupport(std::make_shared<reel::render::StageRenderer>());
    auto art =
        std::make_shared<reel::Art>("concave", fixture("concave.svg"), reel::Rect{0, 0, 100, 100});
    art->setPosition(200, 100);
    art->setScale(2); // stage box 200..400 × 100..300
    stage->addChild(art);
    const Probe probes[] = {
        {{220, 120}, true, true},   // top bar
        {{220, 200}, true, true},   // the C's back
        {{350, 200}, true, false},  // in the notch: inside the box, outside the shape
        {{258, 200}, true, true},   // the back's last unit before the notch (x 29)
        {{266, 200}, true, false},  // the notch just past it (x 33)
        {{350, 200}, false, true},  // by bounding box it hits
        {{390, 290}, true, true},   // bottom bar
        {{450, 200}, false, false}, // outside the box
    };
    for (const auto& pr : probes) {
        EXPECT_EQ(art->hitTestPoint(pr.p, pr.byShape), pr.hits)
            << pr.p.x << "," << pr.p.y << " byShape=" << pr.byShape;
    }
    // Pointer routing uses the shape: a press in the notch reaches the stage, not the clip
    // holding the art.
    auto clip = std::make_shared<reel::Container>();
    stage->addChild(clip);
    clip->addChild(art);
    EXPECT_EQ(stage->pointerTargetAt({350, 200}), stage.get());
    EXPECT_EQ(stage->pointerTargetAt({220, 200}), clip.get());
}

TEST(HitTest, PictureByAlphaAndBadArtCoversNothing) {
    auto img = std::make_shared<reel::Image>(10, 10, 0);
    img->fillRect({0, 0, 5, 10}, 0xFF00FF00);
    auto stage = std::make_shared<reel::Stage>();
    auto pic = std::make_shared<reel::Picture>(img);
    stage->addChild(pic);
    EXPECT_TRUE(pic->hitTestPoint({2, 5}, true));
    EXPECT_FALSE(pic->hitTestPoint({8, 5}, true));
    EXPECT_TRUE(pic->hitTestPoint({8, 5}, false));

    auto bad =
        std::make_shared<reel::Art>("broken", fixture("broken.svg"), reel::Rect{0, 0, 10, 10});
    stage->addChild(bad);
    EXPECT_TRUE(bad->hitTestPoint({5, 5}, true)); // no renderer on this stage: by its bounds
    stage->setRenderSupport(std::make_shared<reel::render::StageRenderer>());
    EXPECT_FALSE(bad->hitTestPoint({5, 5}, true));
}

// The hit masks of a frame the stage prepares are made on the worker and taken in at a tick:
// the frame's art then hits by its shape as a mask made on the game thread would, and bad art
// still covers nothing.
TEST(HitTest, PreparedFrameHitsByMasksMadeAhead) {
    reel::render::ArtStore::instance().clear();
    reel::Library lib;
    auto loaded = reel::LibraryLoader::loadText(lib, "hits.json", R"({"symbols": {
      "Main": {"frames": 2, "layers": [
        {"spans": [{"frames": [2, 2], "art": "concave", "x": 200, "y": 100, "scale": 2}]},
        {"spans": [{"frames": [2, 2], "art": "broken", "x": 600, "y": 100}]}
      ]}}})",
                                                sourceDir() + "/tests/render/fixtures");
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front();
    auto stage = std::make_shared<reel::Stage>();
    auto renderer = std::make_shared<reel::render::StageRenderer>();
    stage->setRenderSupport(renderer);
    auto main = lib.create("Main");
    stage->addChild(main);
    stage->prepare(main, 2);
    EXPECT_TRUE(renderer->preparing());
    for (int i = 0; i < 400 && renderer->preparing(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        stage->tick(static_cast<double>(i) * reel::Stage::kTickMs);
    }
    ASSERT_FALSE(renderer->preparing());
    auto& store = reel::render::ArtStore::instance();
    EXPECT_TRUE(store.hasHit(fixture("concave.svg")));
    EXPECT_FALSE(store.hasHit(fixture("broken.svg")));

    main->gotoAndStop(2);
    const Probe probes[] = {
        {{220, 120}, true, true},  // top bar
        {{220, 200}, true, true},  // the C's back
        {{350, 200}, true, false}, // in the notch
        {{390, 290}, true, true},  // bottom bar
        {{605, 105}, true, false}, // the broken art
    };
    for (const auto& pr : probes) {
        EXPECT_EQ(main->hitTestPoint(pr.p, pr.byShape), pr.hits) << pr.p.x << "," << pr.p.y;
    }
}

// Pictures drawn from a stage's objects share the stage renderer's cache: a second drawing of
// the same art rasterises nothing new.
TEST(ImageDraw, SharesTheStageRenderersCache) {
    auto stage = std::make_shared<reel::Stage>();
    auto renderer = std::make_shared<reel::render::StageRenderer>();
    stage->setRenderSupport(renderer);
    auto art =
        std::make_shared<reel::Art>("concave", fixture("concave.svg"), reel::Rect{0, 0, 100, 100});
    stage->addChild(art);
    reel::Image first(100, 100, 0), second(100, 100, 0);
    first.draw(*art);
    std::uint64_t made = renderer->cache().made();
    EXPECT_GT(made, 0u);
    second.draw(*art);
    EXPECT_EQ(renderer->cache().made(), made);
    EXPECT_EQ(second.color(20, 10), first.color(20, 10));
    EXPECT_NE(first.color(20, 10) >> 24, 0u); // the top bar was drawn
}

} // namespace

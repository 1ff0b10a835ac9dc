#include "reel/render/RasterPrewarm.h"

#include "reel/Art.h"
#include "reel/Clip.h"
#include "reel/Container.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/Shape.h"
#include "reel/render/DrawList.h"
#include "reel/render/Flattener.h"
#include "reel/render/Raster.h"
#include "reel/render/RasterCache.h"
#include "reel/render/WorkerArt.h"
#include "support/SourceDir.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// A scene: four berries at two scales and a scoop inside a clip scaled by 2, a menu's panel and
// a dot, on frame 2 of a main clip whose frame 1 shows something else.
const char* kLibrary = R"({"symbols": {
  "Scoop": {"layers": [{"spans": [{"art": "ui_btn_play", "scale": 0.5}]}]},
  "Scene": {"layers": [
    {"spans": [{"art": "fruit_1_strawberry", "x": 100, "y": 100}]},
    {"spans": [{"art": "fruit_1_strawberry", "x": 300, "y": 100, "scale": 1.05}]},
    {"spans": [{"art": "fruit_1_strawberry", "x": 500, "y": 100, "scale": 2}]},
    {"spans": [{"symbol": "Scoop", "x": 700, "y": 300, "scale": 2}]},
    {"spans": [{"shape": {"rect": [0, 0, 400, 300], "radius": 30, "fill": "#FFF6E6"}}]},
    {"spans": [{"shape": {"circle": [50, 50, 10], "fill": "#D94A64"}}]}
  ]},
  "Main": {"frames": 2, "layers": [
    {"spans": [{"frames": [1, 1], "art": "title_snowflake"},
               {"frames": [2, 2], "symbol": "Scene", "name": "stepMC"}]}
  ]}
}})";

// The art and the large shapes a coming frame shows are rasterised off the game thread;
// entering the frame then makes only the small shape on the game thread.
TEST(RasterPrewarm, ComingFrameDrawsFromRastersMadeAhead) {
    reel::Library lib;
    auto loaded =
        reel::LibraryLoader::loadText(lib, "prewarm.json", kLibrary, sourceDir() + "/assets/art");
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front();
    const reel::Symbol* main = lib.findSymbol("Main");
    ASSERT_NE(main, nullptr);

    auto pieces = reel::render::RasterPrewarm::artOf(lib, *main, 2, 1.0);
    // Berry at 1 (1.05 fits it), berry at 2, the scoop at 1, the panel.
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_DOUBLE_EQ(pieces[1].scaleX, 2);
    EXPECT_NE(pieces[2].path.find("ui_btn_play"), std::string::npos);
    EXPECT_DOUBLE_EQ(pieces[2].scaleX, 1);
    EXPECT_NE(pieces[3].shape, nullptr);

    reel::render::RasterCache cache;
    reel::render::RasterPrewarm prewarm(cache);
    prewarm.prepare(pieces);
    prewarm.prepare(pieces); // asked twice, made once
    for (int i = 0; i < 500 && prewarm.pending() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        prewarm.collect();
    }
    ASSERT_EQ(prewarm.pending(), 0u);
    EXPECT_GT(cache.bytes(), 0u);

    auto clip = lib.create("Main");
    clip->gotoAndStop(2);
    reel::render::Flattener flattener(cache);
    reel::render::DrawList list;
    flattener.flatten(*clip, {}, 1280, 768, list);
    EXPECT_EQ(list.quads(), 6u);
    EXPECT_EQ(cache.made(), 1u);
}

// A scene's pieces are queued a few a frame; a preparation that comes before the last one's
// pieces are all queued still has them made (they are the scene being entered).
TEST(RasterPrewarm, PiecesLeftWaitingByTheNextPreparationAreStillMade) {
    std::vector<reel::render::RasterPrewarm::Piece> entered, next;
    for (const auto& file : std::filesystem::directory_iterator(sourceDir() + "/assets/art")) {
        auto& into =
            entered.size() < reel::render::RasterPrewarm::kQueuePerFrame * 2 ? entered : next;
        if (file.path().extension() == ".svg" && next.size() < 4) {
            into.push_back({file.path().string(), 0, 0, 100, 100, 0.2, 0.2, nullptr, {}});
        }
    }
    ASSERT_EQ(next.size(), 4u);
    reel::render::RasterCache cache;
    reel::render::RasterPrewarm prewarm(cache);
    prewarm.prepare(entered);
    prewarm.collect();
    prewarm.prepare(next);
    for (int i = 0; i < 1000 && prewarm.pending() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        prewarm.collect();
    }
    ASSERT_EQ(prewarm.pending(), 0u);
    for (const auto* pieces : {&entered, &next}) {
        for (const auto& p : *pieces) {
            EXPECT_TRUE(cache.hasShared(reel::render::RasterCache::artKey(p.path, {0, 0, 100, 100}),
                                        0.2, 0.2))
                << p.path;
        }
    }
}

// Attached to a cache, it makes art and shapes wanted at a new scale off the game thread: the
// piece is drawn from its old raster meanwhile, and from the new one once collected.
TEST(RasterPrewarm, NewScaleIsMadeOffTheGameThread) {
    auto berry =
        std::make_shared<reel::Art>("berry", sourceDir() + "/assets/art/fruit_1_strawberry.svg",
                                    reel::Rect{-60, -60, 120, 120});
    auto ring = std::make_shared<reel::Shape>();
    ring->graphics().lineStyle(12, 0xFFE066);
    ring->graphics().drawCircle(0, 0, 80);
    for (const std::shared_ptr<reel::DisplayObject>& piece :
         {std::static_pointer_cast<reel::DisplayObject>(berry),
          std::static_pointer_cast<reel::DisplayObject>(ring)}) {
        reel::render::RasterCache cache;
        reel::render::RasterPrewarm prewarm(cache);
        prewarm.attach();
        auto root = std::make_shared<reel::Container>();
        piece->setScale(1);
        root->addChild(piece);
        reel::render::Flattener flattener(cache);
        reel::render::DrawList list;
        flattener.flatten(*root, {}, 1280, 768, list);
        piece->setScale(2);
        flattener.flatten(*root, {}, 1280, 768, list);
        ASSERT_EQ(list.quads(), 1u);
        EXPECT_DOUBLE_EQ(list.ops[0].raster->scaleX(), 1) << piece->name();
        for (int i = 0; i < 500 && prewarm.pending() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            prewarm.collect();
        }
        ASSERT_EQ(prewarm.pending(), 0u);
        flattener.flatten(*root, {}, 1280, 768, list);
        EXPECT_GE(list.ops[0].raster->scaleX(), 2) << piece->name();
        EXPECT_EQ(cache.made(), 1u) << piece->name();
        root->removeChildren();
    }
}

} // namespace

namespace {

// The worker keeps only the documents it used last: a piece drawn again after many others is
// parsed again and draws the same pixels; art that does not parse stays nothing.
TEST(WorkerArt, APieceDrawnAgainAfterManyOthersDrawsTheSame) {
    std::vector<std::string> paths;
    for (const auto& e : std::filesystem::directory_iterator(sourceDir() + "/assets/art")) {
        if (e.path().extension() == ".svg") {
            paths.push_back(e.path().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    ASSERT_GT(paths.size(), 40u);
    paths.resize(40);
    reel::render::WorkerArt art;
    reel::Rect box{0, 0, 100, 100};
    auto pixels = [](const reel::render::Raster& r) {
        const auto* d = r.data();
        return std::vector<std::uint8_t>(d, d + r.bytes());
    };
    auto first = art.raster(paths[0], box, 0.5, 0.5);
    ASSERT_TRUE(first);
    for (const auto& p : paths) {
        EXPECT_TRUE(art.raster(p, box, 0.25, 0.25)) << p;
    }
    auto again = art.raster(paths[0], box, 0.5, 0.5);
    ASSERT_TRUE(again);
    EXPECT_EQ(pixels(*again), pixels(*first));
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(art.raster(sourceDir() + "/tests/render/fixtures/broken.svg", box, 1, 1));
    }
}

} // namespace

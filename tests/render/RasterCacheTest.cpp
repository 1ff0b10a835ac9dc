#include "reel/render/RasterCache.h"

#include "reel/Container.h"
#include "reel/Image.h"
#include "reel/Shape.h"
#include "reel/render/DrawList.h"
#include "reel/render/Flattener.h"
#include "reel/render/Raster.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<reel::Shape> disc() {
    auto s = std::make_shared<reel::Shape>();
    s->graphics().beginFill(0xD94A64);
    s->graphics().drawCircle(0, 0, 50);
    return s;
}

// Rasters are redone when the scale shown moves past 15% or the content changes, not when the
// object only moves or rotates.
TEST(RasterCache, RedoesOnlyForScaleOrContent) {
    reel::render::RasterCache cache;
    reel::render::Flattener flattener(cache);
    reel::render::DrawList list;
    auto root = std::make_shared<reel::Container>();
    auto s = disc();
    s->setPosition(400, 300);
    root->addChild(s);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool redone;
    };
    const Step steps[] = {
        {"first frame", [] {}, true},
        {"same frame", [] {}, false},
        {"moved", [&] { s->setX(500); }, false},
        {"rotated", [&] { s->setRotation(45); }, false},
        {"scaled up 10%", [&] { s->setScale(1.1); }, false},
        {"scaled up 30%", [&] { s->setScale(1.3); }, true}, // redone at 1.3 × 1.15
        {"grown into the room left", [&] { s->setScale(1.6); }, false},
        {"shrunk to within 1.5 of the raster", [&] { s->setScale(1.1); }, false},
        {"shrunk further", [&] { s->setScale(0.9); }, true},
        {"content changed", [&] { s->graphics().drawCircle(10, 10, 5); }, true},
        {"hidden and shown", [&] { s->setVisible(false), s->setVisible(true); }, false},
    };
    for (const auto& step : steps) {
        step.change();
        auto before = cache.made();
        flattener.flatten(*root, {}, 1280, 768, list);
        EXPECT_EQ(cache.made() > before, step.redone) << step.what;
        ASSERT_EQ(list.quads(), 1u) << step.what;
    }
    // The raster is made at the scale shown: 100 units at scale 0.9 -> about 90 pixels.
    EXPECT_NEAR(list.ops[0].raster->width(), 92, 2);
}

TEST(RasterCache, StaysWithinItsBudgetDroppingTheLeastRecent) {
    // Each disc raster is about 102 × 102 × 4 bytes: a budget for two and a bit.
    reel::render::RasterCache cache(100 * 1024);
    reel::render::Flattener flattener(cache);
    reel::render::DrawList list;
    std::vector<std::shared_ptr<reel::Shape>> shapes;
    for (int i = 0; i < 3; ++i) {
        shapes.push_back(disc());
        shapes.back()->setPosition(100 + 200 * i, 100);
    }
    auto draw = [&](std::vector<int> which) {
        auto root = std::make_shared<reel::Container>();
        for (int i : which) {
            root->addChild(shapes[static_cast<std::size_t>(i)]);
        }
        flattener.flatten(*root, {}, 1280, 768, list);
        root->removeChildren();
    };
    draw({0});
    draw({1});
    EXPECT_EQ(cache.entries(), 2u);
    draw({0}); // 0 is now the most recent
    draw({2}); // over budget: 1 goes
    EXPECT_LE(cache.bytes(), cache.budget());
    auto made = cache.made();
    draw({0});
    EXPECT_EQ(cache.made(), made); // still cached
    draw({1});
    EXPECT_EQ(cache.made(), made + 1); // was evicted
}

TEST(RasterCache, AnObjectAtAFreedAddressGetsItsOwnRaster) {
    reel::render::RasterCache cache;
    reel::render::Flattener flattener(cache);
    reel::render::DrawList list;
    auto root = std::make_shared<reel::Container>();
    for (std::uint32_t colour : {0xFF0000u, 0x0000FFu}) {
        auto s = std::make_shared<reel::Shape>();
        s->graphics().beginFill(colour);
        s->graphics().drawRect(0, 0, 10, 10);
        root->addChild(s);
        flattener.flatten(*root, {}, 20, 20, list);
        ASSERT_EQ(list.quads(), 1u);
        const auto& r = *list.ops[0].raster;
        std::uint32_t px;
        std::memcpy(&px, r.data() + 5 * r.stride() + 5 * 4, 4);
        EXPECT_EQ(px & 0xFFFFFF, colour);
        root->removeChildren();
    }
}

} // namespace

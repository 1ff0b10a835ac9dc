#include "reel/render/RasterCache.h"

#include "reel/Art.h"
#include "reel/Container.h"
#include "reel/Image.h"
#include "reel/Picture.h"
#include "reel/Shape.h"
#include "reel/TextField.h"
#include "reel/render/CpuBackend.h"
#include "reel/render/DrawList.h"
#include "reel/render/Flattener.h"
#include "reel/render/Raster.h"
#include "reel/render/Rasterizer.h"
#include "support/SourceDir.h"

#include <cairo.h>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Discs of different colours are different content; of one colour they share their rasters.
std::shared_ptr<reel::Shape> disc(std::uint32_t rgb = 0xD94A64) {
    auto s = std::make_shared<reel::Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawCircle(0, 0, 50);
    return s;
}

// A strawberry in `root`, at (x, 200) and `scale`.
std::shared_ptr<reel::Art> berry(reel::Container& root, double x, double scale) {
    auto a =
        std::make_shared<reel::Art>("berry", sourceDir() + "/assets/art/fruit_1_strawberry.svg",
                                    reel::Rect{-60, -60, 120, 120});
    a->setPosition(x, 200);
    a->setScale(scale);
    root.addChild(a);
    return a;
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
        {"shrunk further", [&] { s->setScale(0.6); }, true}, // past the first raster's 1.5 too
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
    // The raster is made at the scale shown: 100 units at scale 0.6 -> about 60 pixels.
    EXPECT_NEAR(list.ops[0].raster->width(), 62, 2);
}

TEST(RasterCache, StaysWithinItsBudgetDroppingTheLeastRecent) {
    // Each disc raster is about 102 × 102 × 4 bytes: a budget for two and a bit.
    reel::render::RasterCache cache(100 * 1024);
    reel::render::Flattener flattener(cache);
    reel::render::DrawList list;
    std::vector<std::shared_ptr<reel::Shape>> shapes;
    for (int i = 0; i < 3; ++i) {
        shapes.push_back(disc(0x102030u * static_cast<std::uint32_t>(i + 1)));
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

// A frame that shows more than the budget keeps all it shows: drawing it again rasterises
// nothing, and what only an earlier frame showed goes first.
TEST(RasterCache, WhatTheFrameShowsStaysOverTheBudget) {
    reel::render::RasterCache cache(100 * 1024);
    reel::render::Flattener flattener(cache);
    reel::render::DrawList list;
    auto root = std::make_shared<reel::Container>();
    auto gone = disc(0x3366CC);
    root->addChild(gone);
    flattener.flatten(*root, {}, 1280, 768, list);
    root->removeChildren();
    for (int i = 0; i < 3; ++i) {
        auto s = disc(0x102030u * static_cast<std::uint32_t>(i + 1));
        s->setPosition(100 + 200 * i, 100);
        root->addChild(s);
    }
    flattener.flatten(*root, {}, 1280, 768, list);
    EXPECT_EQ(cache.entries(), 3u);
    auto made = cache.made();
    flattener.flatten(*root, {}, 1280, 768, list);
    EXPECT_EQ(cache.made(), made);
    EXPECT_EQ(list.quads(), 3u);
    EXPECT_GE(cache.peakBytes(), cache.bytes());
}

// A raster whose pixels went to a GPU texture shows as it is on the frame a tint begins, and
// is made again with pixels for the tinted frames after.
TEST(RasterCache, TintOfARasterKeptOnlyAsATexture) {
    reel::render::RasterCache cache;
    reel::render::Flattener flattener(cache);
    reel::render::DrawList list;
    auto root = std::make_shared<reel::Container>();
    auto s = disc();
    s->setPosition(60, 60);
    root->addChild(s);
    flattener.flatten(*root, {}, 200, 200, list);
    ASSERT_EQ(list.quads(), 1u);
    auto base = list.ops[0].raster;
    base->dropPixels();
    s->setColorTransform(reel::ColorTransform::tint(0x0000FF, 1));
    flattener.flatten(*root, {}, 200, 200, list);
    ASSERT_EQ(list.quads(), 1u);
    EXPECT_EQ(list.ops[0].raster, base);
    flattener.flatten(*root, {}, 200, 200, list);
    ASSERT_EQ(list.quads(), 1u);
    const auto& tinted = *list.ops[0].raster;
    ASSERT_TRUE(tinted.hasPixels());
    std::uint32_t px;
    int c = tinted.width() / 2;
    std::memcpy(&px, tinted.data() + c * tinted.stride() + c * 4, 4);
    EXPECT_EQ(px, 0xFF0000FFu);
}

// Pieces of the same art share a raster where its scale fits them all, and it counts once; a
// piece shown much larger gets its own; the raster goes when its last holder does.
TEST(RasterCache, SamePieceSharesOneRasterCountedOnce) {
    reel::render::RasterCache cache;
    reel::render::Flattener flattener(cache);
    reel::render::DrawList list;
    auto root = std::make_shared<reel::Container>();
    auto piece = [&](double x, double scale) { return berry(*root, x, scale); };
    for (int i = 0; i < 8; ++i) {
        piece(80 + 120 * i, 0.8 + 0.01 * i);
    }
    flattener.flatten(*root, {}, 1280, 768, list);
    EXPECT_EQ(cache.made(), 1u);
    ASSERT_EQ(list.quads(), 8u);
    EXPECT_EQ(list.ops[0].raster, list.ops[7].raster);
    std::size_t one = list.ops[0].raster->bytes();
    EXPECT_EQ(cache.bytes(), one);

    auto big = piece(600, 3.0);
    flattener.flatten(*root, {}, 1280, 768, list);
    EXPECT_EQ(cache.made(), 2u);
    EXPECT_GT(cache.bytes(), one);

    std::weak_ptr<reel::render::Raster> small = list.ops[0].raster;
    root->removeChildren();
    list = {};
    cache.setBudget(0); // every entry but the most recent goes
    EXPECT_TRUE(small.expired());
}

// A scene that has left takes its rasters with it, without waiting for the budget to press
// (after they have lingered for a piece that might be shown again).
TEST(RasterCache, SweepDropsTheRastersOfObjectsThatAreGone) {
    reel::render::RasterCache cache;
    reel::render::Flattener flattener(cache);
    reel::render::DrawList list;
    {
        auto root = std::make_shared<reel::Container>();
        for (int i = 0; i < 5; ++i) {
            auto s = disc(0x203040u * static_cast<std::uint32_t>(i + 1));
            s->setPosition(100 + 120 * i, 100);
            root->addChild(s);
        }
        flattener.flatten(*root, {}, 1280, 768, list);
        list = {};
    }
    std::size_t shown = cache.bytes();
    EXPECT_GT(shown, 0u);
    cache.sweep();
    EXPECT_EQ(cache.entries(), 0u);
    EXPECT_EQ(cache.lingeringBytes(), shown);
    EXPECT_EQ(cache.bytes(), shown);
    for (std::uint64_t i = 0; i <= reel::render::RasterCache::kLingerFrames; ++i) {
        cache.frameDone();
    }
    EXPECT_EQ(cache.lingeringBytes(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}

TEST(RasterCache, BudgetFollowsTheDevicesMemory) {
    using reel::render::RasterCache;
    struct Case {
        unsigned long long memory;
        std::size_t budget;
    };
    for (Case c : {Case{0, RasterCache::kDefaultBudget}, Case{512ull << 20, 16u << 20},
                   Case{3ull << 30, 24u << 20}, Case{64ull << 30, 32u << 20}}) {
        EXPECT_EQ(RasterCache::budgetFor(c.memory), c.budget) << c.memory;
    }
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

namespace {

// A masked group with an erasing child: layered on the frame it changes, one cached raster on
// the frames after; both look the same.
TEST(RasterCache, UnchangedMaskedGroupIsOneRasterThatLooksTheSame) {
    auto root = std::make_shared<reel::Container>();
    auto group = std::make_shared<reel::Container>();
    group->setPosition(10, 10);
    auto photo = std::make_shared<reel::Image>(80, 60, 0xFFFFB347);
    group->addChild(std::make_shared<reel::Picture>(photo));
    auto stroke = std::make_shared<reel::Shape>();
    stroke->graphics().lineStyle(6, 0);
    stroke->graphics().moveTo(0, 0);
    stroke->graphics().lineTo(80, 60);
    stroke->setBlendMode(reel::BlendMode::Erase);
    group->addChild(stroke);
    auto maskImage = std::make_shared<reel::Image>(80, 60, 0);
    maskImage->fillRect({10, 10, 60, 40}, 0xC0000000);
    auto mask = std::make_shared<reel::Picture>(maskImage);
    mask->setPosition(10, 10);
    root->addChild(group);
    root->addChild(mask);
    group->setMask(mask);

    reel::render::RasterCache cache;
    reel::render::DrawList list;
    auto frame = [&] {
        reel::render::Flattener(cache).flatten(*root, {}, 100, 80, list);
        reel::Image out(100, 80, 0xFFFFFFFF);
        cairo_surface_t* s = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(out.pixels().data()), CAIRO_FORMAT_ARGB32, 100, 80,
            400);
        cairo_t* cr = cairo_create(s);
        reel::render::CpuBackend::draw(list, cr);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        return out;
    };
    reel::Image layered = frame();
    EXPECT_GT(list.ops.size(), list.quads()); // layers
    reel::Image cached = frame();
    EXPECT_EQ(list.ops.size(), 1u); // one quad for the whole group
    int worst = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            std::uint32_t a = layered.pixel(x, y), b = cached.pixel(x, y);
            for (int sh = 0; sh < 32; sh += 8) {
                worst = std::max(worst, std::abs(int((a >> sh) & 0xFF) - int((b >> sh) & 0xFF)));
            }
        }
    }
    EXPECT_LE(worst, 3);
    // A change to the group brings the layers back for that frame.
    stroke->setX(5);
    frame();
    EXPECT_GT(list.ops.size(), list.quads());
}

// Layered groups that change on every frame (a sauce spreading under the dome's outline, a
// stroke scratching paint away), put together by the CPU from their parts' rasters as the
// window does: one quad each, looking as they do on layers; a group whose parts and mask did not
// move against each other is drawn from its last picture, even when the whole moves; a mask
// moved off its piece leaves nothing; a group larger than the limit stays on layers, and one off
// the target draws nothing.
TEST(RasterCache, ChangingLayeredGroupsComposedByTheCpuLookAsOnLayers) {
    auto root = std::make_shared<reel::Container>();
    auto dome = std::make_shared<reel::Shape>();
    dome->graphics().beginFill(0xFFFFFF);
    dome->graphics().drawEllipse(60, 50, 40, 45);
    auto jam = std::make_shared<reel::Shape>();
    jam->graphics().beginFill(0xC0304A);
    jam->graphics().drawRect(0, 0, 110, 30);
    jam->setPosition(10.4, 30.3);
    auto paint = std::make_shared<reel::Container>();
    paint->setPosition(120.6, 10);
    paint->addChild(
        std::make_shared<reel::Picture>(std::make_shared<reel::Image>(70, 60, 0xFF3A7BD5)));
    auto stroke = std::make_shared<reel::Shape>();
    stroke->graphics().lineStyle(6, 0);
    stroke->graphics().moveTo(0, 0);
    stroke->graphics().lineTo(70, 60);
    stroke->setBlendMode(reel::BlendMode::Erase);
    paint->addChild(stroke);
    // a band of jam shown through a box that grows across it from where the stroke began
    auto box = std::make_shared<reel::Shape>();
    box->graphics().beginFill(0xFFFFFF);
    box->graphics().drawRect(0, 0, 60, 12);
    box->setPosition(20.3, 75.6);
    box->setScaleX(0.3);
    auto band = std::make_shared<reel::Shape>();
    band->graphics().beginFill(0x8E2A5A);
    band->graphics().drawEllipse(40, 80, 38, 14);
    root->addChild(dome);
    root->addChild(jam);
    root->addChild(paint);
    root->addChild(box);
    root->addChild(band);
    jam->setMask(dome);
    band->setMask(box);

    const int w = 200, h = 100;
    auto draw = [&](const reel::render::DrawList& list) {
        reel::Image out(w, h, 0xFFFFFFFF);
        cairo_surface_t* s = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(out.pixels().data()), CAIRO_FORMAT_ARGB32, w, h,
            w * 4);
        cairo_t* cr = cairo_create(s);
        reel::render::CpuBackend::draw(list, cr);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        return out;
    };
    auto rasters = [](const reel::render::DrawList& list) {
        std::vector<const reel::render::Raster*> out;
        for (const auto& op : list.ops) {
            out.push_back(op.raster.get());
        }
        return out;
    };
    reel::render::RasterCache composedCache, layeredCache;
    reel::render::DrawList composed, layered;
    struct Step {
        const char* what;
        double limit;
        std::function<void()> change;
        bool onLayers;
        bool groupChanges; // the dome's or the paint's (the reference puts it on layers)
        bool sameRasters;  // as the frame before: nothing made again
    };
    const Step steps[] = {
        {"first frame", 512 * 512, [] {}, false, true, false},
        {"nothing changes", 512 * 512, [] {}, false, false, true},
        {"all of it moves", 512 * 512, [&] { root->setPosition(3, -2); }, false, false, true},
        {"sauce spreads", 512 * 512, [&] { jam->setScaleX(1.1); }, false, true, false},
        {"mask moves", 512 * 512, [&] { dome->setX(-7.3); }, false, true, false},
        {"stroke scratches", 512 * 512, [&] { stroke->setY(4); }, false, true, false},
        {"box grows", 512 * 512, [&] { box->setScaleX(0.75); }, false, false, false},
        {"mask off the piece", 512 * 512, [&] { dome->setY(90); }, false, true, false},
        {"over the limit", 1000, [&] { stroke->setY(8); }, true, true, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        auto before = rasters(composed);
        step.change();
        reel::render::Flattener byCpu(composedCache);
        byCpu.setCompositeLimit(step.limit);
        byCpu.flatten(*root, {}, w, h, composed);
        // The reference: what changed goes on layers.
        reel::render::Flattener(layeredCache).flatten(*root, {}, w, h, layered);
        EXPECT_EQ(composed.ops.size() > composed.quads(), step.onLayers);
        EXPECT_EQ(layered.ops.size() > layered.quads(), step.groupChanges);
        if (step.sameRasters) {
            EXPECT_EQ(rasters(composed), before);
        }
        reel::Image a = draw(composed), b = draw(layered);
        // A box for a mask clips where the box is; on layers its raster is snapped to whole
        // pixels, so its edges may lie up to a pixel apart.
        reel::Rect edge = box->globalMatrix().apply(box->localBounds());
        auto nearEdge = [&](int x, int y) {
            double cx = x + 0.5, cy = y + 0.5;
            bool inX = cx > edge.x - 1 && cx < edge.right() + 1;
            bool inY = cy > edge.y - 1 && cy < edge.bottom() + 1;
            return (inY && (std::abs(cx - edge.x) < 1 || std::abs(cx - edge.right()) < 1)) ||
                   (inX && (std::abs(cy - edge.y) < 1 || std::abs(cy - edge.bottom()) < 1));
        };
        int worst = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (nearEdge(x, y)) {
                    continue;
                }
                for (int sh = 0; sh < 32; sh += 8) {
                    worst = std::max(worst, std::abs(int((a.pixel(x, y) >> sh) & 0xFF) -
                                                     int((b.pixel(x, y) >> sh) & 0xFF)));
                }
            }
        }
        EXPECT_LE(worst, 3);
    }
    root->setX(-400);
    reel::render::Flattener(composedCache).flatten(*root, {}, w, h, composed);
    EXPECT_TRUE(composed.ops.empty());
}

// A masked piece inside a parent that slides, swells and turns (a parfait rising in, a reward's
// bounce): the piece and its mask keep their places relative to each other, so after the frame
// that first shows it the group stays one cached raster, whatever the rounding of the matrices
// above them; moving the mask against the piece brings the layers back.
TEST(RasterCache, MaskedPieceStaysCachedWhileItsParentMoves) {
    auto root = std::make_shared<reel::Container>();
    auto parfait = std::make_shared<reel::Container>();
    root->addChild(parfait);
    auto dome = std::make_shared<reel::Shape>();
    dome->graphics().beginFill(0xFFFFFF);
    dome->graphics().drawEllipse(0, -10, 84, 99);
    auto jam = std::make_shared<reel::Shape>();
    jam->graphics().beginFill(0xC0304A);
    jam->graphics().drawRect(-100, -100, 200, 30);
    jam->setPosition(0, -88);
    jam->setScaleX(1.2);
    jam->setScaleY(0.9);
    parfait->addChild(dome);
    parfait->addChild(jam);
    jam->setMask(dome);

    reel::render::RasterCache cache;
    reel::render::DrawList list;
    auto layered = [&] {
        reel::render::Flattener(cache).flatten(*root, {1.5, 0, 0, 1.5, 0, 0}, 1920, 1152, list);
        return list.ops.size() > list.quads();
    };
    parfait->setPosition(640, 560);
    parfait->setScale(1.25);
    EXPECT_TRUE(layered());
    for (int i = 0; i < 24; ++i) {
        parfait->setPosition(640 + 0.37 * i, 560 - 13.1 * i);
        parfait->setScale(1.25 * (1 + 0.0071 * i));
        parfait->setRotation(0.3 * i);
        EXPECT_FALSE(layered()) << "frame " << i;
    }
    dome->setX(3);
    EXPECT_TRUE(layered());
}

// A piece growing (popping in) is shown from a larger raster (the shared one of its content)
// instead of being rasterised at every step; once it rests at a scale that raster does not
// fit, it gets its own. Shrinking is redone at the scale shown, as before.
TEST(RasterCache, GrowingPieceUsesALargerRasterUntilItRests) {
    reel::render::RasterCache cache;
    reel::render::Flattener flattener(cache);
    reel::render::DrawList list;
    auto root = std::make_shared<reel::Container>();
    auto piece = [&](double x, double scale) { return berry(*root, x, scale); };
    piece(200, 1.0); // the piece at rest, as the scene shows it
    flattener.flatten(*root, {}, 1280, 768, list);
    ASSERT_EQ(cache.made(), 1u);
    auto pop = piece(600, 0.3);
    flattener.flatten(*root, {}, 1280, 768, list); // a new piece, small: its own raster
    struct Step {
        double scale;
        bool made;
    };
    const Step steps[] = {
        {0.4, false},  {0.55, false},               // popping in, from the shared raster at 1
        {0.55, true},                               // resting half way: its own
        {0.7, false},  {0.85, false}, {1.0, false}, // on up, shared again
        {0.7, false},                               // shrinking, still fits
        {0.45, false},                              // shrunk past it: the one at 0.55 lingers
        {0.3, false},                               // and the first
        {0.15, true},                               // past them all
    };
    for (const auto& st : steps) {
        pop->setScale(st.scale);
        auto before = cache.made();
        flattener.flatten(*root, {}, 1280, 768, list);
        EXPECT_EQ(cache.made() > before, st.made) << "scale " << st.scale;
    }
}

// Rasters offered for the coming scene stay while that scene plays (objects may appear late in
// it) and go when the scene after it is being prepared and nothing took them.
TEST(RasterCache, OfferedRastersStayForTheSceneTheyWereMadeFor) {
    reel::render::RasterCache cache;
    auto made = [] {
        return std::make_shared<reel::render::Raster>(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8), 0, 0, 1, 1);
    };
    cache.beginOffers(); // preparing scene 2
    auto r = made();
    std::weak_ptr<reel::render::Raster> offered = r;
    cache.offer("piece", 1, 1, std::move(r));
    EXPECT_TRUE(cache.hasShared("piece", 1, 1));
    cache.beginOffers(); // scene 2 begins, scene 3 is prepared
    EXPECT_FALSE(offered.expired());
    EXPECT_TRUE(cache.hasShared("piece", 1, 1));
    cache.beginOffers(); // scene 3 begins: it lingers a while
    auto passFrames = [&cache] {
        for (std::uint64_t i = 0; i <= reel::render::RasterCache::kLingerFrames; ++i) {
            cache.frameDone();
        }
    };
    passFrames();
    EXPECT_TRUE(offered.expired());

    // Art that the scene playing shows and the coming one shows too stays for the coming one
    // when the scene playing lets its raster go.
    auto shown = made();
    std::weak_ptr<reel::render::Raster> both = shown;
    cache.offer("shelf", 1, 1, shown);
    cache.beginOffers(); // scene 4 is prepared: it shows the shelf too
    EXPECT_TRUE(cache.keep("shelf", 1.05, 1.05));
    cache.offer("shelf", 1, 1, made()); // made again by the worker: the live one stays
    cache.beginOffers();                // scene 4 begins
    shown.reset();
    EXPECT_FALSE(both.expired());
    EXPECT_TRUE(cache.hasShared("shelf", 1, 1));
    cache.beginOffers();
    cache.beginOffers();
    passFrames();
    EXPECT_TRUE(both.expired());
}

// With an art maker, art rasterised once is never rasterised on the game thread again: a piece
// at a scale its raster does not fit is drawn at once from the raster it has (growing or
// shrinking), the right one is asked for once, and taken when delivered; only art never
// rasterised is made on the spot. What nothing takes goes after a while.
TEST(RasterCache, NewScaleDrawsFromTheRasterItHasUntilTheRightOneIsDelivered) {
    reel::render::RasterCache cache;
    struct Ask {
        std::string content, path;
        reel::Rect box;
        double scale;
    };
    std::vector<Ask> asked;
    cache.setArtMaker([&](const std::string& content, const std::string& path,
                          const reel::Rect& box, double sx, double) {
        asked.push_back({content, path, box, sx});
    });
    auto deliverAll = [&] {
        for (const auto& a : asked) {
            cache.deliver(a.content, a.scale, a.scale,
                          reel::render::Rasterizer::art(a.path, a.box, a.scale, a.scale));
        }
        asked.clear();
    };
    reel::render::Flattener flattener(cache);
    reel::render::DrawList list;
    const std::string art = sourceDir() + "/assets/art/";
    auto root = std::make_shared<reel::Container>();
    auto piece = [&](const std::string& file, double scale) {
        auto a = std::make_shared<reel::Art>("a", art + file, reel::Rect{-60, -60, 120, 120});
        a->setPosition(300, 300);
        a->setScale(scale);
        root->addChild(a);
        return a;
    };
    auto berry = piece("fruit_1_strawberry.svg", 1.0);
    flattener.flatten(*root, {}, 1280, 768, list);
    ASSERT_EQ(cache.made(), 1u); // never rasterised: made on the spot
    struct Step {
        double scale;
        bool deliverFirst;
        std::size_t asks; // requests outstanding after the frame
        double drawn;     // the scale of the raster drawn
    };
    const Step steps[] = {
        {2.0, false, 1, 1.0},  // grown past its raster: drawn from it, the right one asked for
        {2.1, false, 1, 1.0},  // still growing: asked once
        {2.1, true, 0, 2.3},   // delivered (with room to grow) and taken
        {0.5, false, 1, 2.3},  // shrunk past it: drawn from the larger one
        {0.5, true, 0, 0.5},   // its own
        {0.55, false, 0, 0.5}, // fits
    };
    for (const auto& st : steps) {
        if (st.deliverFirst) {
            deliverAll();
        }
        berry->setScale(st.scale);
        flattener.flatten(*root, {}, 1280, 768, list);
        ASSERT_EQ(list.quads(), 1u);
        EXPECT_NEAR(list.ops[0].raster->scaleX(), st.drawn, 1e-9) << "scale " << st.scale;
        EXPECT_EQ(asked.size(), st.asks) << "scale " << st.scale;
        EXPECT_EQ(cache.made(), 1u) << "scale " << st.scale;
    }

    // A second piece of the same art at a new scale starts from the nearest raster there is;
    // another piece of art never drawn is made on the spot.
    auto second = piece("fruit_1_strawberry.svg", 3.0);
    flattener.flatten(*root, {}, 1280, 768, list);
    ASSERT_EQ(list.quads(), 2u);
    EXPECT_NEAR(list.ops[1].raster->scaleX(), 2.3, 1e-9);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(cache.made(), 1u);
    piece("ui_btn_play.svg", 1.0);
    flattener.flatten(*root, {}, 1280, 768, list);
    EXPECT_EQ(cache.made(), 2u);

    // Delivered and not taken (the piece has gone): let go after a while (and a linger).
    root->removeChild(*second);
    second.reset();
    deliverAll();
    std::size_t held = cache.bytes();
    for (std::uint64_t i = 0; i <= reel::render::RasterCache::kDeliveredFrames +
                                       reel::render::RasterCache::kLingerFrames;
         ++i) {
        flattener.flatten(*root, {}, 1280, 768, list);
    }
    EXPECT_LT(cache.bytes(), held);

    // Art the maker cannot make is made on the spot from then on.
    berry->setScale(1.5);
    flattener.flatten(*root, {}, 1280, 768, list);
    ASSERT_EQ(asked.size(), 1u);
    cache.deliver(asked[0].content, 1.5, 1.5, nullptr);
    asked.clear();
    flattener.flatten(*root, {}, 1280, 768, list);
    EXPECT_EQ(cache.made(), 3u);
    EXPECT_TRUE(asked.empty());
}

} // namespace

namespace {

// Shapes drawing the same paths in the same styles share rasters; any difference in what is
// drawn is other content.
TEST(RasterCache, ShapesDrawingTheSamePathsShareTheirRasters) {
    using reel::render::RasterCache;
    struct Drawing {
        std::uint32_t fill = 0xD94A64;
        double alpha = 0.8, line = 2, endY = 40;
        bool extra = false;
    };
    auto key = [](const Drawing& d) {
        reel::Graphics g;
        g.beginFill(d.fill, d.alpha);
        g.lineStyle(d.line, 0x203040);
        g.drawCircle(0, 0, 50);
        g.moveTo(0, 0);
        g.curveTo(10, 20, 30, d.endY);
        if (d.extra) {
            g.lineTo(1, 1);
        }
        return RasterCache::graphicsKey(g);
    };
    const std::string base = key({});
    EXPECT_EQ(base, key({}));
    const std::pair<const char*, Drawing> others[] = {
        {"another fill", {.fill = 0xD94A65}}, {"another alpha", {.alpha = 0.7}},
        {"a wider line", {.line = 3}},        {"a point moved", {.endY = 40.5}},
        {"one more point", {.extra = true}},
    };
    for (const auto& [what, drawing] : others) {
        EXPECT_NE(key(drawing), base) << what;
    }
    EXPECT_EQ(RasterCache::graphicsKey(reel::Graphics{}).find('/'), std::string::npos);
    EXPECT_NE(RasterCache::graphicsKey(reel::Graphics{}).front(),
              RasterCache::artKey("/a.svg", {0, 0, 1, 1}).front());

    RasterCache cache;
    reel::render::Flattener flattener(cache);
    reel::render::DrawList list;
    auto root = std::make_shared<reel::Container>();
    for (std::uint32_t rgb : {0xD94A64u, 0xD94A64u, 0x3366CCu}) {
        root->addChild(disc(rgb));
    }
    flattener.flatten(*root, {}, 1280, 768, list);
    ASSERT_EQ(list.quads(), 3u);
    EXPECT_EQ(cache.made(), 2u);
    EXPECT_EQ(list.ops[0].raster, list.ops[1].raster);
}

// Fields showing the same text in the same box share one raster, and a label placed again (a
// button's caption popping in anew) takes the raster it had; any change to what is drawn is
// other content.
TEST(RasterCache, TextFieldsShowingTheSameTextShareTheirRasters) {
    using reel::render::RasterCache;
    struct Label {
        std::string text = "SKIP";
        std::uint32_t color = 0x203040;
        double width = 150;
        bool boldSecond = false;
    };
    auto field = [](const Label& l) {
        auto f = std::make_shared<reel::TextField>();
        f->setBox({0, 0, l.width, 40});
        reel::TextFormat format;
        format.size = 24;
        format.color = l.color;
        f->setDefaultFormat(format);
        f->setText(l.text);
        if (l.boldSecond) {
            reel::TextFormat bold;
            bold.bold = true;
            f->setTextFormat(bold, 1, 2);
        }
        f->setPosition(100, 100);
        return f;
    };
    const std::string base = RasterCache::textKey(field({})->layout());
    EXPECT_EQ(base, RasterCache::textKey(field({})->layout()));
    const std::pair<const char*, Label> others[] = {
        {"another text", {.text = "SKIP!"}},
        {"another colour", {.color = 0x203041}},
        {"another box", {.width = 151}},
        {"a range bold", {.boldSecond = true}},
    };
    for (const auto& [what, label] : others) {
        EXPECT_NE(RasterCache::textKey(field(label)->layout()), base) << what;
    }
    reel::Graphics none;
    EXPECT_NE(base.front(), RasterCache::graphicsKey(none).front());
    EXPECT_NE(base.front(), RasterCache::artKey("/a.svg", {0, 0, 1, 1}).front());

    RasterCache cache;
    reel::render::Flattener flattener(cache);
    reel::render::DrawList list;
    auto root = std::make_shared<reel::Container>();
    root->addChild(field({}));
    root->addChild(field({}));
    root->addChild(field({.color = 0xCC3344}));
    flattener.flatten(*root, {}, 1280, 768, list);
    ASSERT_EQ(list.quads(), 3u);
    EXPECT_EQ(cache.made(), 2u);
    EXPECT_EQ(list.ops[0].raster, list.ops[1].raster);
    root->removeChildren();
    for (int i = 0; i < RasterCache::kSweepFrames + 1; ++i) {
        flattener.flatten(*root, {}, 1280, 768, list);
    }
    root->addChild(field({}));
    flattener.flatten(*root, {}, 1280, 768, list);
    EXPECT_EQ(cache.made(), 2u);
}

// A raster its last piece let go lingers for the next piece that shows it: a piece placed
// again (a looping clip, a pose swapped back) and a piece whose scale cycles rasterise only
// the first time round. Lingering rasters stay within their share of the budget and go first
// when the budget presses.
TEST(RasterCache, LetGoRastersLingerForTheNextPieceThatShowsThem) {
    using reel::render::RasterCache;
    struct Case {
        std::uint64_t framesAway;
        bool madeAgain;
    };
    for (const Case& c : {Case{1, false}, Case{RasterCache::kLingerFrames - 1, false},
                          Case{RasterCache::kLingerFrames + RasterCache::kSweepFrames + 1, true}}) {
        RasterCache cache;
        reel::render::Flattener flattener(cache);
        reel::render::DrawList list;
        auto root = std::make_shared<reel::Container>();
        berry(*root, 300, 1.0);
        flattener.flatten(*root, {}, 1280, 768, list);
        root->removeChildren();
        list = {};
        for (std::uint64_t i = 0; i < c.framesAway; ++i) {
            flattener.flatten(*root, {}, 1280, 768, list);
        }
        berry(*root, 300, 1.02);
        flattener.flatten(*root, {}, 1280, 768, list);
        EXPECT_EQ(cache.made(), c.madeAgain ? 2u : 1u) << c.framesAway << " frames away";
    }

    RasterCache cache;
    reel::render::Flattener flattener(cache);
    reel::render::DrawList list;
    auto root = std::make_shared<reel::Container>();
    auto twinkle = disc(0xFFE066);
    root->addChild(twinkle);
    const double cycle[] = {0.1, 0.2, 0.35, 0.5, 0.6, 0.5, 0.35, 0.2};
    std::uint64_t made[3] = {};
    for (auto& round : made) {
        auto before = cache.made();
        for (double scale : cycle) {
            twinkle->setScale(scale);
            flattener.flatten(*root, {}, 1280, 768, list);
        }
        round = cache.made() - before;
    }
    EXPECT_GT(made[0], 1u);
    EXPECT_EQ(made[1], 0u);
    EXPECT_EQ(made[2], 0u);

    // What an object drew before its content changed does not linger (a trail growing stroke
    // by stroke), and long drawings are not shared at all.
    root->removeChildren();
    twinkle.reset();
    for (int i = 0; i < RasterCache::kSweepFrames + 1; ++i) {
        flattener.flatten(*root, {}, 1280, 768, list);
    }
    std::size_t lingering = cache.lingeringBytes();
    auto trail = std::make_shared<reel::Shape>();
    trail->graphics().lineStyle(8, 0x8844AA);
    trail->graphics().moveTo(100, 100);
    root->addChild(trail);
    for (int i = 1; i <= 20; ++i) {
        trail->graphics().lineTo(100 + 10 * i, 100 + (i % 2) * 10);
        flattener.flatten(*root, {}, 1280, 768, list);
    }
    EXPECT_EQ(cache.lingeringBytes(), lingering);
    auto copy = [&](const reel::Shape& s) {
        auto c = std::make_shared<reel::Shape>();
        c->graphics() = s.graphics();
        root->addChild(c);
        return c;
    };
    copy(*trail);
    auto before = cache.made();
    flattener.flatten(*root, {}, 1280, 768, list);
    EXPECT_EQ(cache.made(), before); // 21 segments: shared
    for (std::size_t i = 21; i <= reel::render::Flattener::kMaxSharedSegments; ++i) {
        trail->graphics().lineTo(100 + static_cast<double>(i % 40), 200);
    }
    flattener.flatten(*root, {}, 1280, 768, list);
    copy(*trail);
    before = cache.made();
    flattener.flatten(*root, {}, 1280, 768, list);
    EXPECT_EQ(cache.made(), before + 1); // past the limit: its own

    // Within a small budget: many pieces let go keep to its share; a raster larger than a
    // quarter of that share does not linger at all.
    RasterCache small(1u << 20);
    reel::render::Flattener smallFlattener(small);
    auto many = std::make_shared<reel::Container>();
    for (std::uint32_t i = 1; i <= 40; ++i) {
        auto d = disc(i * 0x010203u);
        d->setPosition(30.0 * i, 100);
        d->setScale(0.5);
        many->addChild(d);
    }
    auto big = disc(0x00FF00);
    big->setScale(2.5); // about 250 x 250 pixels: 250 KiB
    many->addChild(big);
    big.reset();
    smallFlattener.flatten(*many, {}, 1280, 768, list);
    many->removeChildren();
    list = {};
    small.sweep();
    EXPECT_GT(small.lingeringBytes(), 0u);
    EXPECT_LE(small.lingeringBytes(), small.budget() / RasterCache::kLingerShare);
    EXPECT_EQ(small.bytes(), small.lingeringBytes());
    // Let go at the end of a frame (by the sweep), they never lift the cache over its budget.
    {
        RasterCache near(1u << 20);
        reel::render::Flattener nearFlattener(near);
        auto scene = std::make_shared<reel::Container>();
        auto large = disc(0x0A0B0C);
        large->setScale(5); // about 0.96 MiB, shown throughout
        scene->addChild(large);
        for (std::uint32_t i = 1; i <= 12; ++i) {
            auto d = disc(i * 0x030201u);
            d->setScale(0.5);
            scene->addChild(d);
        }
        nearFlattener.flatten(*scene, {}, 1280, 768, list);
        scene->removeChildren();
        scene->addChild(large);
        for (int f = 0; f < RasterCache::kSweepFrames; ++f) {
            nearFlattener.flatten(*scene, {}, 1280, 768, list);
        }
        EXPECT_EQ(near.entries(), 1u); // swept
        EXPECT_LE(near.bytes(), near.budget());
        EXPECT_GT(near.lingeringBytes(), 0u);
    }

    // The budget pressing: lingering rasters go before anything an object holds.
    auto shown = disc(0x0000FF);
    many->addChild(shown);
    smallFlattener.flatten(*many, {}, 1280, 768, list);
    smallFlattener.flatten(*many, {}, 1280, 768, list);
    small.setBudget(small.bytes() - small.lingeringBytes());
    EXPECT_EQ(small.lingeringBytes(), 0u);
    EXPECT_EQ(small.entries(), 1u);
    auto madeSmall = small.made();
    smallFlattener.flatten(*many, {}, 1280, 768, list);
    EXPECT_EQ(small.made(), madeSmall);
}

} // namespace

/*
 * Checks the carrier that shows a likeness of a dragged item at the pointer. Each test builds a
 * Scene, readies an item, calls attach and reads the outcome from the carrier's layer or from the
 * renderer's raster cache. The carrier is one shared instance, so every Scene sets it up on its
 * own stage and detaches it at the end. Where the pick-up offset matters, pointerDown has to come
 * before attach, since it gives the point the offset is measured from.
 */
#include "framework/PointerCarrier.h"

#include "reel/Art.h"
#include "reel/Image.h"
#include "reel/Picture.h"
#include "reel/PointerEvent.h"
#include "reel/Shape.h"
#include "reel/Stage.h"
#include "reel/render/RasterCache.h"
#include "reel/render/StageRenderer.h"
#include "support/SourceDir.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace framework {
namespace {

struct Scene {
    std::shared_ptr<reel::Stage> stage = std::make_shared<reel::Stage>();
    std::shared_ptr<reel::Container> root = std::make_shared<reel::Container>();
    std::shared_ptr<reel::Shape> item = std::make_shared<reel::Shape>();
    std::shared_ptr<reel::Container> target = std::make_shared<reel::Container>();
    PointerCarrier& carrier = PointerCarrier::instance();

    Scene() {
        stage->addChild(root);
        target->setName("target");
        auto targetArt = std::make_shared<reel::Shape>();
        targetArt->graphics().beginFill(0x00FF00);
        targetArt->graphics().drawRect(0, 0, 300, 300);
        target->addChild(targetArt);
        target->setPosition(600, 300);
        root->addChild(target);
        item->setName("cherry");
        item->graphics().beginFill(0xFF0000);
        item->graphics().drawRect(-20, -20, 40, 40); // origin at the centre
        item->setPosition(100, 100);
        root->addChild(item);
        carrier.setup(*stage, *root);
    }
    // Detaching comes first because the carrier outlives the scene: a likeness still carried here
    // could reach into the next test.
    ~Scene() {
        carrier.detach();
        stage->removeChildren();
    }
};

TEST(PointerCarrierTest, LikenessFollowsThePointerAboveEverythingAndLetsDropsThrough) {
    Scene s;
    s.stage->pointerDown({110, 105}); // picked up 10, 5 off the origin
    s.item->setVisible(false);        // the caller hides the item first
    s.carrier.attach(*s.item, "cherry");
    ASSERT_TRUE(s.carrier.carrying());
    auto layer = s.carrier.layer();
    EXPECT_EQ(s.stage->childIndex(*layer), static_cast<int>(s.stage->numChildren()) - 1);
    auto pic = std::dynamic_pointer_cast<reel::Picture>(layer->childAt(0));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->image()->width(), 40);
    // The item's square starts at -20, so pixel 20, 20 of the likeness is the item's origin, well
    // inside the red fill.
    EXPECT_EQ(pic->image()->color(20, 20), 0xFFFF0000u); // drawn though the item is hidden
    EXPECT_FALSE(s.item->visible());

    s.stage->pointerMove({700, 400});
    reel::Rect b = pic->bounds(nullptr);
    // The likeness reaches 20 to each side of the origin: 690 - 20 = 670 and 395 - 20 = 375.
    EXPECT_DOUBLE_EQ(b.x, 670); // keeps the pick-up offset: origin at 690, 395
    EXPECT_DOUBLE_EQ(b.y, 375);
    // The target covers 600 to 900 by 300 to 600, and the likeness lies over the same point, so
    // this holds only while the carrier's layer is passed over in the hit search.
    EXPECT_EQ(s.stage->pointerTargetAt({700, 400})->name(), "target");
    EXPECT_EQ(s.carrier.carriedContent(), "cherry");
    s.carrier.detach();
    EXPECT_FALSE(s.carrier.carrying());
    EXPECT_EQ(layer->parent(), nullptr);
    s.carrier.detach(); // harmless when nothing is carried
}

TEST(PointerCarrierTest, LockOriginPutsTheItemsOriginOnThePointer) {
    Scene s;
    s.stage->pointerDown({110, 105});
    // The press is again 10, 5 off the origin, but the last argument drops that offset.
    s.carrier.attach(*s.item, "data", false, true);
    s.stage->pointerMove({400, 300});
    auto pic = s.carrier.layer()->childAt(0);
    reel::Rect b = pic->bounds(nullptr);
    // Adding the 20 turns the left edge back into the item's origin.
    EXPECT_DOUBLE_EQ(b.x + 20, 400);
    EXPECT_DOUBLE_EQ(b.y + 20, 300);
}

// An item a component waits for has its likeness's art made ahead: taking the likeness then
// rasterises nothing on the game thread.
TEST(PointerCarrierTest, LikenessOfAnExpectedItemIsDrawnFromArtMadeAhead) {
    Scene s;
    auto renderer = std::make_shared<reel::render::StageRenderer>();
    s.stage->setRenderSupport(renderer);
    auto berry = [&](double x, double scale) {
        auto item = std::make_shared<reel::Container>();
        item->addChild(
            std::make_shared<reel::Art>("berry", sourceDir() + "/assets/art/fruit_1_strawberry.svg",
                                        reel::Rect{-60, -60, 120, 120}));
        item->setPosition(x, 300);
        item->setScale(scale);
        s.root->addChild(item);
        return item;
    };
    auto expected = berry(300, 0.8);
    s.carrier.expect(*expected);
    // Finished art is taken in by collect(), so the loop has to keep calling it. The 400 rounds
    // bound the wait, and art that never arrives fails the assertion below instead of hanging the
    // test.
    for (int i = 0; i < 400 && renderer->preparingArt(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        renderer->collect();
    }
    ASSERT_FALSE(renderer->preparingArt());
    s.carrier.attach(*expected, "data");
    EXPECT_EQ(renderer->cache().made(), 0u);
    // Same picture file at twice the scale, 1.6 against 0.8, and attached while the first berry is
    // still carried.
    s.carrier.attach(*berry(600, 1.6), "data"); // not expected: made on the spot, as before
    EXPECT_EQ(renderer->cache().made(), 1u);
    s.stage->setRenderSupport(nullptr);
}

} // namespace
} // namespace framework

#include "GroupFrames.h"
#include "reel/Container.h"
#include "reel/Filter.h"
#include "reel/Image.h"
#include "reel/Picture.h"
#include "reel/render/DrawList.h"
#include "reel/render/Flattener.h"
#include "reel/render/GroupCompositor.h"
#include "reel/render/Raster.h"
#include "reel/render/RasterCache.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A frozen mould popping in: a container of two pieces with a cold glow, grown from half size.
// The pieces are pictures, drawn from their pixels at any scale, as the filter pass draws them.
struct Mould {
    std::shared_ptr<reel::Container> root = std::make_shared<reel::Container>();
    std::shared_ptr<reel::Container> mould = std::make_shared<reel::Container>();
    std::shared_ptr<reel::Picture> dome;
    Mould() {
        auto cupImage = std::make_shared<reel::Image>(80, 40, 0xFF6FB7E0);
        auto domeImage = std::make_shared<reel::Image>(60, 30, 0);
        domeImage->fillRect({5, 0, 50, 30}, 0xFFF4C6D8);
        auto cup = std::make_shared<reel::Picture>(cupImage);
        cup->setY(40);
        dome = std::make_shared<reel::Picture>(domeImage);
        dome->setPosition(10, 14);
        mould->addChild(cup);
        mould->addChild(dome);
        reel::Filter glow;
        glow.color = 0xBFE6F7;
        glow.blur = 10;
        mould->setFilters({glow});
        mould->setPosition(60, 40);
        mould->setScale(0.5);
        root->addChild(mould);
    }
};

// What the filter pass draws of the root as it is now (no compositor, a cache that has not seen
// it), against the list drawn.
int worstAgainstFilterPass(const reel::DisplayObject& root, const reel::render::DrawList& list) {
    reel::render::DrawList direct;
    return worstAgainstFresh(root, list, direct);
}

// With the window's compositor, a glowing group is filtered on the game thread only when it is
// first shown (from its parts' cached rasters); as it grows or changes it shows its last picture,
// scaled, while the compositor filters the new one, which shows from the frame after it is done.
TEST(FilteredGroups, AGrowingGlowShowsItsLastPictureWhileTheNewOneIsFiltered) {
    Mould m;
    reel::render::RasterCache cache;
    reel::render::GroupCompositor compositor;
    reel::render::DrawList list;
    auto frame = [&] { return compositorFrame(cache, compositor, *m.root, 200, 160, list); };
    auto first = frame();
    ASSERT_TRUE(first);
    EXPECT_FALSE(compositor.busy(*m.mould));
    EXPECT_LE(worstAgainstFilterPass(*m.root, list), 3);

    m.mould->setScale(0.8);
    EXPECT_EQ(frame(), first); // scaled up meanwhile
    EXPECT_TRUE(compositor.busy(*m.mould));
    compositor.wait();
    auto grown = frame();
    ASSERT_TRUE(grown);
    EXPECT_NE(grown, first);
    EXPECT_NEAR(grown->scaleX(), 0.8 * reel::render::RasterCache::kRescale, 1e-9); // room to grow
    m.mould->setScale(0.8 * reel::render::RasterCache::kRescale);
    EXPECT_EQ(frame(), grown); // within that room: nothing to make
    EXPECT_FALSE(compositor.busy(*m.mould));
    EXPECT_LE(worstAgainstFilterPass(*m.root, list), 3);

    m.dome->setY(-6); // a part moves: the glow follows it
    EXPECT_EQ(frame(), grown);
    compositor.wait();
    auto moved = frame();
    EXPECT_NE(moved, grown);
    EXPECT_LE(worstAgainstFilterPass(*m.root, list), 3);
    EXPECT_EQ(frame(), moved);
    EXPECT_FALSE(compositor.busy(*m.mould));
}

} // namespace

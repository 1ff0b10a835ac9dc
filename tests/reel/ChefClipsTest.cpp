// The shipped chef clips: what the scenes placing them rely on — their length, where the chef
// stands relative to its origin, and that it never takes a touch from what lies behind it.
#include "Fixture.h"

#include <cstdlib>

namespace reel {
namespace {

class ChefClips : public test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        const char* src = std::getenv("FROSTY_SOURCE_DIR");
        std::string root = src ? src : FROSTY_SOURCE_DIR;
        auto r =
            LibraryLoader::loadDirectory(library, root + "/assets/library", root + "/assets/art");
        ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
        load(R"({"symbols": {"ZzBackdrop": {"layers": [{"spans": [
                 {"shape": {"rect": [-400, -600, 800, 700], "fill": "#FFFFFF"}}]}]}}})");
    }
};

TEST_F(ChefClips, StandOnTheirOriginAtTheirSizeAndLetTouchesThrough) {
    struct Case {
        const char* symbol;
        bool groundedThroughout; // false: the chef leaves the ground between first and last frame
    };
    const Case cases[] = {{"ChefIdle", true}, {"ChefPoint", true}, {"ChefCheer", false},
                          {"ChefWow", false}, {"ChefYum", true},   {"ChefWave", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        stage->removeChildren();
        auto backdrop = place("ZzBackdrop");
        auto chef = place(c.symbol);
        ASSERT_TRUE(chef);
        backdrop->setPosition(640, 600);
        chef->setPosition(640, 600);
        EXPECT_GE(chef->totalFrames(), 30);
        EXPECT_LE(chef->totalFrames(), 45);
        for (int f = 1; f <= chef->totalFrames(); ++f) {
            SCOPED_TRACE(f);
            chef->gotoAndStop(f);
            Rect b = chef->localBounds();
            EXPECT_GT(b.y, -400); // a jump stays inside the room a scene leaves above it
            EXPECT_LT(b.x, -40);  // about the origin across
            EXPECT_GT(b.right(), 40);
            auto body = chef->childByName("body");
            ASSERT_TRUE(body);
            bool ends = f == 1 || f == chef->totalFrames();
            if (c.groundedThroughout || ends) {
                EXPECT_NEAR(body->bounds(chef.get()).bottom(), 0, 10); // on its feet at the origin
            }
            if (ends) {
                EXPECT_GT(b.height, 280);
                EXPECT_LT(b.height, 350);
            }
            // Every part of the chef, from the hat to the shoes, passes the pointer through.
            for (double y = b.y + 4; y < b.bottom(); y += 12) {
                for (double x = b.x + 4; x < b.right(); x += 12) {
                    Point p{640 + x, 600 + y};
                    ASSERT_EQ(stage->pointerTargetAt(p), backdrop.get()) << x << "," << y;
                }
            }
        }
    }
}

} // namespace
} // namespace reel

/*
 * Places scene clips from a JSON fixture on a bare stage, with no game root, and checks the
 * frames, log lines, flags and mask pixels they produce. The clips take their choices from DataVo,
 * a store shared by the whole process, so a test sets the keys first and places the clip
 * afterwards. Frame scripts then run on placement, on a jump to a frame or as tick() moves time
 * on, and pointer input goes straight to the stage.
 */
#include "framework/GameRoot.h"
#include "reel/ClassRegistry.h"
#include "reel/Clip.h"
#include "reel/Image.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/Stage.h"
#include "shell/EraseMaskClip.h"
#include "shell/FrameVarietyClip.h"
#include "shell/LayerChoiceScene.h"
#include "shell/SceneClasses.h"
#include "steps/DataVo.h"
#include "support/LogCapture.h"
#include "support/SourceDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace shell::test {
namespace {

// Members are destroyed in reverse order, so the stage goes before the library, and the library
// before the registry it points to.
class SceneClips : public ::testing::Test {
protected:
    // The store outlives a single test, so it is reset first to keep one test's choices out of the
    // next. The classes are registered before the library is loaded and any symbol is created.
    void SetUp() override {
        steps::DataVo::reset();
        SceneClasses::registerAll(registry);
        library.setRegistry(&registry);
        std::ifstream in(sourceDir() + "/tests/shell/fixtures/scenes.json");
        std::stringstream text;
        text << in.rdbuf();
        auto r = reel::LibraryLoader::loadText(library, "scenes.json", text.str());
        ASSERT_TRUE(r.ok()) << r.errors.front();
    }
    // Takes the clips off while the log, library and registry still exist, instead of leaving it
    // to the members' destruction.
    void TearDown() override { stage->removeChildren(); }
    // The position is set before the clip is added, so code that runs on entering the stage
    // already sees it.
    std::shared_ptr<reel::Clip> place(const std::string& symbol, double x = 0, double y = 0) {
        auto c = library.create(symbol);
        c->setPosition(x, y);
        stage->addChild(c);
        return c;
    }
    // Time moves in exact stage ticks, and `now` carries on between calls, so the stage never sees
    // it go backwards.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            now += reel::Stage::kTickMs;
            stage->tick(now);
        }
    }
    static std::shared_ptr<reel::Clip> child(const reel::Container& c, const std::string& name) {
        return c.childAs<reel::Clip>(name);
    }

    reel::ClassRegistry registry;
    reel::Library library{&registry};
    std::shared_ptr<reel::Stage> stage = std::make_shared<reel::Stage>();
    LogCapture log;
    double now = 0;
};

TEST_F(SceneClips, VariantClipsShowTheStoredChoiceClampedToTheirFrames) {
    struct Case {
        const char* symbol;
        const char* key;
        int stored;
        int shown;
    };
    // Par0Mirror uses the number as a frame, held to 1 to 4: 9 shows 4 and 0 shows 1. Stage3 and
    // Stage6 turn it into one of two looks instead: 4 shows frame 2, while 3 or 1 shows frame 1.
    const Case cases[] = {
        {"Par0Mirror", "par0", 2, 2}, {"Par0Mirror", "par0", 9, 4}, {"Par0Mirror", "par0", 0, 1},
        {"Stage3", "par0", 4, 2},     {"Stage3", "par0", 3, 1},     {"Stage6", "par0", 4, 2},
        {"Stage6", "par0", 1, 1},
    };
    for (const Case& c : cases) {
        steps::DataVo::set(c.key, c.stored);
        EXPECT_EQ(place(c.symbol)->currentFrame(), c.shown) << c.symbol << " " << c.stored;
    }
    EXPECT_EQ(log.count("par0 = 9 is outside its frames 1 to 4; frame 4 is shown"), 1);

    steps::DataVo::set("par2", 3);
    // place() would add the clip before it could be renamed. The name carries the key, so it must
    // be set first: par_par2 reads par2, which is 3.
    auto named = library.create("Named");
    named->setName("par_par2");
    stage->addChild(named);
    EXPECT_EQ(named->currentFrame(), 3);
    steps::DataVo::set("par3", 2);
    auto wrap = place("InheritWrap");
    // The kid's own name holds no key, only a reference to its parent, whose par3 is 2.
    auto kid = child(*child(*wrap, "host__par_par3"), "kid__parent_true");
    EXPECT_EQ(kid->currentFrame(), 2); // the key came from the host's name
}

TEST_F(SceneClips, FrameVarietyFollowsTheLengthOfItsHost) {
    EXPECT_EQ(child(*place("VarietyHost"), "v")->currentFrame(), 3); // 12 mod 5, + 1
    // An even division lands on the first frame (10 mod 5 is 0) and the largest remainder on the
    // last (4 mod 5, + 1, is 5), so the result stays within the frames.
    EXPECT_EQ(FrameVarietyClip::frameFor(10, 5), 1);
    EXPECT_EQ(FrameVarietyClip::frameFor(4, 5), 5);
}

TEST_F(SceneClips, ALayerChoiceShowsTheChosenLayerRewritesItsKeyAndMovesOnAfterItsAnimation) {
    // 12 picks the layer mc_mc_12, whose name also holds par2. Afterwards par5 no longer reads 12
    // but 3, the value stored under par2, and the layers 11 and 13 stay at frame 1.
    steps::DataVo::set("par5", 12);
    steps::DataVo::set("par2", 3);
    auto scene = place("LayerScene");
    scene->gotoAndPlay(100);
    tick(8); // to frame 107
    ASSERT_EQ(scene->currentFrame(), 107);
    EXPECT_FALSE(scene->isPlaying());
    EXPECT_EQ(child(*scene, "mc_mc_12__par_par2")->currentFrame(), 2);
    EXPECT_EQ(child(*scene, "mc_mc_11__par_par4")->currentFrame(), 1);
    EXPECT_EQ(child(*scene, "mc_mc_13__par_par3")->currentFrame(), 1);
    EXPECT_EQ(steps::DataVo::get("par5"), 3);
    EXPECT_EQ(log.count("find the select,the select_par:12"), 1);
    tick(6); // the layer's five-frame animation runs to its end
    EXPECT_EQ(scene->currentFrame(), 108);
    EXPECT_FALSE(scene->isPlaying());

    // No layer is numbered 99, so there is no animation whose end could move the scene on.
    steps::DataVo::set("par6", 99);
    scene->gotoAndPlay(115);
    tick(2);
    EXPECT_EQ(scene->currentFrame(), 116);
    EXPECT_EQ(log.count("find the select has error,the select_par:99"), 1);
    tick(5);
    EXPECT_EQ(scene->currentFrame(), 116); // stays stopped: the skip button is the way on
}

TEST_F(SceneClips, TheServeSceneSkipsPathsThatFindNothingAndShortChildren) {
    steps::DataVo::set("par2", 5);
    steps::DataVo::set("par4", 3);
    auto scene = place("ServeFix");
    // Only the first frame has run here. The counts below are taken before any tick, as later
    // frames may log the same lines again.
    EXPECT_EQ(child(*scene, "mc22")->currentFrame(), 5);
    EXPECT_EQ(log.count("the mc is not exist"), 2); // mc33 and good_1.mc_44
    EXPECT_EQ(log.count("select_par5"), 1);
    tick(4); // frame 4: the bowl's children of 3 frames or more
    ASSERT_EQ(scene->currentFrame(), 4);
    auto bowl = child(*scene, "outbowl");
    EXPECT_EQ(child(*bowl, "a")->currentFrame(), 3);
    EXPECT_FALSE(child(*bowl, "a")->isPlaying());
    EXPECT_TRUE(child(*bowl, "b")->isPlaying()); // two frames: left alone
}

TEST_F(SceneClips, ScenesRunTheirScriptsAtTheirFrames) {
    steps::DataVo::set("par2", 6);
    auto mixer = place("MixFix");
    // The jump itself runs the script of frame 57; no tick is needed before the check.
    mixer->gotoAndStop(57);
    EXPECT_EQ(child(*child(*mixer, "good_2"), "innerMC")->currentFrame(), 6);
    EXPECT_EQ(log.count("the mc is not exist"), 0); // missing children are skipped quietly

    auto prep = place("PrepFix");
    prep->gotoAndPlay(84);
    // Two ticks from 84 would pass 85 if its script did not stop the scene there.
    tick(2);
    EXPECT_EQ(prep->currentFrame(), 85);
    EXPECT_FALSE(prep->isPlaying());
    prep->gotoAndStop(208);
    EXPECT_FALSE(prep->childByName("handsIndex1")->visible());
    EXPECT_FALSE(prep->childByName("handsIndex2")->visible());

    auto paint = place("PaintFix");
    EXPECT_TRUE(paint->isPlaying());
    paint->gotoAndStop(49);
    EXPECT_EQ(stage->following(), paint->childByName("gensui"));
    // Only this scene is removed and the others stay on the stage, so the release must come from
    // its own removal.
    stage->removeChild(*paint);
    EXPECT_EQ(stage->following(), nullptr); // the brush lets go with the scene
}

TEST_F(SceneClips, ARubThatLeavesTheCoverAndComesBackDrawsNothingOutside) {
    // Placed away from the origin so that stage points and the mask's local points differ; mixing
    // them up would rub the wrong spots.
    auto clip = place("EraseFix", 100, 100);
    auto* erase = dynamic_cast<EraseMaskClip*>(clip.get());
    ASSERT_NE(erase, nullptr);
    ASSERT_NE(erase->mask(), nullptr);
    // The top byte of a pixel is its alpha: 0xFF is still covered, 0 is rubbed away.
    auto alpha = [&](int x, int y) { return erase->mask()->pixel(x, y) >> 24; };
    EXPECT_EQ(alpha(200, 50), 0xFFu);
    // Local points; the clip sits at 100, 100.
    auto at = [](double x, double y) { return reel::Point{x + 100, y + 100}; };
    stage->pointerDown(at(50, 200));
    stage->pointerMove(at(100, 200));
    stage->pointerMove(at(100, 50));
    stage->pointerMove(at(100, -50)); // out over the top
    EXPECT_TRUE(erase->resumePending());
    // The way round outside matters: a line drawn from the last inside point (100, 50) to the
    // return at (300, 50) would clear (200, 50), which is checked below.
    stage->pointerMove(at(300, -50));
    stage->pointerMove(at(300, 50)); // back in
    EXPECT_FALSE(erase->resumePending());
    stage->pointerMove(at(350, 50));
    stage->pointerUp(at(350, 200));    // released over the cover (a cleared spot takes no pointer)
    // The spots checked lie between two pointer positions, not on them, so they show that moves
    // are joined into a line: x = 75 is halfway from 50 to 100.
    EXPECT_EQ(alpha(75, 200), 0u);     // rubbed away
    EXPECT_EQ(alpha(100, 120), 0u);    // along the stroke
    EXPECT_EQ(alpha(325, 50), 0u);     // after coming back
    EXPECT_EQ(alpha(200, 50), 0xFFu);  // the outside stretch drew no line
    EXPECT_EQ(alpha(200, 300), 0xFFu); // never touched
    EXPECT_FALSE(erase->drawing());
}

} // namespace
} // namespace shell::test

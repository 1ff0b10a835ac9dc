#include "framework/GestureSource.h"
#include "link/GestureStage.h"
#include "steps/DataVo.h"

#include <gtest/gtest.h>

namespace {

std::string currentTest() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

TEST(ChooseButtons, TheTappedNumberIsStoredOnceAndTheFirstKeyGoesOn) {
    GestureStage g(currentTest());
    // The library refuses one name twice on a frame; code can still add a second "btn_3".
    auto host = g.stage->library.create("GxChooseHost");
    ASSERT_TRUE(host);
    auto twin = g.stage->library.create("GxButton");
    twin->setName("btn_3");
    twin->setPosition(700, 100);
    host->addChildAt(twin, 3);
    g.stage->root->addChild(host);
    EXPECT_FALSE(host->isPlaying());
    EXPECT_EQ(g.log.count("the sourceMC has repeat namebtn_3"), 1);
    auto chooser = std::dynamic_pointer_cast<framework::GestureSource>(
        host->childByName("choose_par5__play_true"));
    ASSERT_TRUE(chooser && chooser->gesture());
    EXPECT_EQ(chooser->gesture()->points.size(), 4u);
    g.tap({350, 150});
    EXPECT_EQ(steps::DataVo::get("par5"), 2);
    EXPECT_TRUE(host->isPlaying());
    host->stop();
    g.tap({550, 150}); // only one choice is taken
    EXPECT_EQ(steps::DataVo::get("par5"), 2);
    EXPECT_FALSE(host->isPlaying());

    auto menu = g.place("GxChooseMenuHost");
    g.tap({150, 150});
    EXPECT_EQ(steps::DataVo::get("par6"), 4);
    EXPECT_EQ(g.messages(), (std::vector<std::string>{"MENU_CHANGE"})); // menu before next

    auto empty = g.place("GxChooseEmptyHost");
    EXPECT_TRUE(empty->isPlaying()); // no sources: inactive, the host runs
}

TEST(PagesOfChoices, PageButtonsGoRoundAndAChoiceCarriedOntoTheTargetIsStored) {
    GestureStage g(currentTest());
    auto host = g.place("GxPagesHost");
    auto pages = std::static_pointer_cast<reel::Clip>(
        host->childByName("par_par3__play_true__tar_tar__abc_d"));
    auto hint1 = host->childByName("handsIndex1");
    auto hint2 = host->childByName("handsIndex2");
    host->stop(); // the scene keeps it stopped by other means
    EXPECT_TRUE(hint1->visible());
    EXPECT_FALSE(hint2->visible());
    g.tap({50, 550}); // left on the first page: the last
    EXPECT_EQ(pages->currentFrame(), 3);
    g.tap({550, 550}); // right on the last page: the first
    EXPECT_EQ(pages->currentFrame(), 1);
    g.tap({550, 550});
    EXPECT_EQ(pages->currentFrame(), 2);

    auto gesture = std::dynamic_pointer_cast<framework::GestureSource>(pages)->gesture();
    ASSERT_TRUE(gesture);
    EXPECT_EQ(gesture->kind, framework::Gesture::Kind::Drag);
    EXPECT_EQ(gesture->points[1], (reel::Point{1000, 400}));

    // mc_3 dropped beside the target: nothing stored, the first hint again.
    g.st().pointerDown({150, 150});
    EXPECT_TRUE(hint2->visible());
    EXPECT_FALSE(pages->childByName("mc_3")->visible());
    g.move({700, 150});
    g.st().pointerUp({700, 150});
    EXPECT_TRUE(pages->childByName("mc_3")->visible());
    EXPECT_TRUE(hint1->visible());
    EXPECT_FALSE(steps::DataVo::get("par3"));
    // And onto the target.
    g.stage->drag({150, 150}, {1000, 400});
    EXPECT_EQ(steps::DataVo::get("par3"), 3);
    EXPECT_TRUE(host->isPlaying());
    EXPECT_EQ(g.log.count("the par:par3 3"), 1);
}

TEST(PagesOfChoices, WithoutATargetNothingIsTaken) {
    GestureStage g(currentTest());
    auto host = g.place("GxPagesNoTargetHost");
    g.stage->drag({150, 150}, {1000, 400});
    EXPECT_EQ(g.log.count("the tar mc is null"), 1);
    EXPECT_FALSE(steps::DataVo::get("par4"));
}

} // namespace

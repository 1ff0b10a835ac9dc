#include "link/ArrowCutPlayMoveMC.h"
#include "link/ArrowMoveEndMC.h"
#include "link/CutHelp.h"
#include "link/DoubleCutMoveHelp.h"
#include "link/DoubleCutPlayMC.h"
#include "link/GestureStage.h"
#include "link/ShowProgressArrowCut.h"
#include "steps/MusicController.h"

#include <gtest/gtest.h>

namespace {

// Segments of the fixture traces lie 100 apart from the trace's origin at 300, 300.
reel::Point segment(int i) {
    return {300.0 + 100 * i, 300};
}
constexpr reel::Point kBackground{300, 600};

// Moves the pointer over the segments at these positions (-1: over the background).
void over(GestureStage& g, const std::vector<int>& path) {
    for (int i : path) {
        g.move(i < 0 ? kBackground : segment(i));
    }
}

std::string currentTest() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

TEST(TraceEngine, OneWayTraceKeepsOrderSkipsGapsAndBreaksOnAJump) {
    struct Case {
        std::vector<int> path; // positions 0, 1, 2 hold mc_0, mc_1, mc_2
        bool done;
    } cases[] = {
        {{0, 1, 2}, true},       {{1}, false}, // a start in the middle does nothing
        {{1, 0, 1, 2}, true},                  // until the pointer comes back to the start
        {{0, 2}, false},                       // a jump breaks the trace
        {{0, 2, 1, 2}, false},                 // and it must start again at mc_0
        {{0, 2, 0, 1, 2}, true}, {{0, -1, 1, -1, 2}, true}, // gaps between segments count nothing
        {{0, 0, 1, 1, 2}, true},                            // staying on a segment is no step
        {{2, 1, 0}, false},                                 // the one-way trace never runs down
    };
    for (const auto& c : cases) {
        GestureStage g(currentTest());
        auto host = g.place("GxOneWayHost");
        auto trace =
            std::dynamic_pointer_cast<links::ArrowCutPlayMoveMC>(host->childByName("trace"));
        ASSERT_TRUE(trace);
        EXPECT_FALSE(host->isPlaying());
        over(g, c.path);
        EXPECT_EQ(host->currentFrame(), c.done ? 2 : 1);
        EXPECT_EQ(host->isPlaying(), c.done);
    }
}

TEST(TraceEngine, SegmentsDrawnAsPlainAreasAreFoundUnderThePointer) {
    GestureStage g(currentTest());
    auto host = g.place("GxAreaWayHost");
    over(g, {0, -1, 2});
    EXPECT_EQ(host->currentFrame(), 1); // a jump still breaks it
    over(g, {0, 1, 2});
    EXPECT_EQ(host->currentFrame(), 2);
}

TEST(TraceEngine, TwoWayTraceStartsAtEitherEndOnlyOnItsFirstFrame) {
    struct Case {
        std::vector<int> first, second; // positions 0, 1, 2 hold mc_2, mc_3, mc_4
        int frameAfterFirst, frameAfterSecond;
    } cases[] = {
        {{0, 1, 2}, {0, 1, 2}, 2, 3},
        {{2, 1, 0}, {2, 1, 0}, 2, 2}, // a start at the top end counts only the first time
        {{2, 1, 0}, {0, 1, 2}, 2, 3},
        {{1}, {}, 1, 1}, // a start in the middle does nothing
        {{1, 2, 1, 0}, {0, 1, 2}, 2, 3},
    };
    for (const auto& c : cases) {
        GestureStage g(currentTest());
        auto host = g.place("GxTwoWayHost");
        over(g, c.first);
        EXPECT_EQ(host->currentFrame(), c.frameAfterFirst);
        EXPECT_FALSE(host->isPlaying()); // the component spans frame 2: it asks again there
        over(g, c.second);
        EXPECT_EQ(host->currentFrame(), c.frameAfterSecond);
        EXPECT_EQ(host->isPlaying(), c.frameAfterSecond == 3);
    }
}

TEST(TraceEngine, SegmentsAreTransparentAndTheHandFollowsWithoutBlocking) {
    GestureStage g(currentTest());
    auto host = g.place("GxOneWayHost");
    auto trace = std::static_pointer_cast<links::ArrowCutPlayMoveMC>(host->childByName("trace"));
    EXPECT_EQ(trace->childByName("mc_1")->alpha(), 0);
    auto knife = host->childByName("knif");
    reel::Point rest{knife->x(), knife->y()};
    g.st().pointerUp({1200, 700}); // where the pointer was last: the knife does not jump there
    EXPECT_EQ(knife->x(), rest.x);
    EXPECT_EQ(knife->y(), rest.y);
    g.move(segment(0));
    EXPECT_EQ(knife->x(), segment(0).x); // follows with its origin on the pointer
    EXPECT_EQ(g.st().following(), knife);
    auto gesture = trace->gesture();
    ASSERT_TRUE(gesture);
    EXPECT_EQ(gesture->kind, framework::Gesture::Kind::Trace);
    EXPECT_EQ(gesture->points, (std::vector<reel::Point>{segment(0), segment(1), segment(2)}));
    over(g, {1, 2});
    EXPECT_FALSE(g.st().following()); // done: the knife stops, the pointer shows
    EXPECT_TRUE(g.st().pointerVisible());
    EXPECT_FALSE(trace->gesture());
    // The knife's trace plays its sound when no `sound` key names another.
    EXPECT_TRUE(steps::MusicController::getInstance().isActive("QIE"));
}

TEST(TraceEngine, ComponentOnTwoFramesAsksForATracePerFrameAndTheStopHoldsTheHost) {
    GestureStage g(currentTest());
    auto host = g.place("GxOneWayTwiceHost");
    auto pen = host->childByName("pen");
    over(g, {0, 1, 2});
    EXPECT_EQ(host->currentFrame(), 2);
    EXPECT_TRUE(steps::MusicController::getInstance().isActive("Yeti"));
    g.move({0, 0});
    EXPECT_EQ(g.st().following(), pen); // re-armed with the named hand
    over(g, {0, 1, 2});
    EXPECT_EQ(host->currentFrame(), 3);
    EXPECT_FALSE(host->isPlaying()); // frame 3 holds a StopMC
}

TEST(TraceEngine, HostileTracesLogAndStaySafe) {
    {
        GestureStage g(currentTest());
        auto host = g.place("GxDieHost");
        EXPECT_FALSE(host->childByName("die_1")->visible());
        EXPECT_TRUE(host->isPlaying()); // a switched-off trace leaves the host running
        EXPECT_EQ(g.log.count("this mc has die"), 1);
    }
    {
        // Numbers 0, 2, 5 listed out of order: taken in number order, the gaps stepped over.
        GestureStage g(currentTest());
        auto host = g.place("GxGapHost");
        EXPECT_EQ(g.log.count("jump from"), 2);
        over(g, {0, 1, 2});
        EXPECT_EQ(host->currentFrame(), 2);
    }
    {
        GestureStage g(currentTest());
        auto host = g.place("GxNoWayHost");
        EXPECT_EQ(g.log.count("has no segments"), 1);
        g.move({305, 305});
        EXPECT_EQ(host->currentFrame(), 1);
        EXPECT_FALSE(std::static_pointer_cast<links::ArrowCutPlayMoveMC>(host->childByName("trace"))
                         ->gesture());
    }
}

TEST(TraceEngine, SegmentNumbers) {
    EXPECT_EQ(links::DoubleCutMoveHelp::numberOf("mc_12"), 12);
    EXPECT_EQ(links::DoubleCutMoveHelp::numberOf("mc_"), 0);
    EXPECT_EQ(links::DoubleCutMoveHelp::numberOf("mc_x"), 0);
    EXPECT_EQ(links::DoubleCutMoveHelp::numberOf("mc_99999999999"), 0);
}

TEST(MaskDrag, EndBeforeBeginDoesNothingThenBeginToEndFinishes) {
    GestureStage g(currentTest());
    auto host = g.place("GxMoveEndHost");
    auto comp = std::static_pointer_cast<links::ArrowMoveEndMC>(host->childByName("sound_Yeti"));
    auto mask = comp->childByName("maskMove");
    EXPECT_EQ(mask->x(), links::ArrowMoveEndMC::kMaskX);
    auto gesture = comp->gesture();
    ASSERT_TRUE(gesture);
    EXPECT_EQ(gesture->kind, framework::Gesture::Kind::Drag);
    g.move({740, 140}); // the end first
    EXPECT_FALSE(comp->begun());
    g.move({140, 140});
    EXPECT_TRUE(comp->begun());
    g.move({1000, 500}); // outside the zone: the mask stays inside it
    EXPECT_EQ(mask->x(), 900);
    EXPECT_EQ(mask->y(), 300);
    g.move({740, 140});
    EXPECT_EQ(host->currentFrame(), 2);
    EXPECT_TRUE(host->isPlaying());
    EXPECT_TRUE(steps::MusicController::getInstance().isActive("Yeti"));
}

TEST(StrokeProgress, FramesPerStep) {
    struct Case {
        double movement;
        bool skip;
        double height;
        int frames;
    } cases[] = {
        {21, false, 200, 1},  {20, false, 200, 0},
        {-40, false, 200, 0}, {10, true, 200, 5}, // 5% of the height
        {60, true, 200, 20},                      // 30%: capped
        {-10, true, 200, 0},                      // against the direction
        {10, true, 0, 0},                         // no height
    };
    for (const auto& c : cases) {
        EXPECT_EQ(links::ShowProgressArrowCut::framesFor(c.movement, c.skip, c.height), c.frames)
            << c.movement << " " << c.skip << " " << c.height;
    }
}

TEST(StrokeProgress, UpwardStrokesPlayTheTimelineToItsEndThenHandOver) {
    GestureStage g(currentTest());
    auto host = g.place("GxProgressHost");
    auto progress =
        std::static_pointer_cast<links::ShowProgressArrowCut>(host->childByName("progress"));
    EXPECT_FALSE(host->isPlaying());
    // Slow movement never advances.
    g.move({150, 295});
    for (int y = 290; y > 110; y -= 10) {
        g.move({150, static_cast<double>(y)});
    }
    EXPECT_EQ(progress->endFrame(), 0);
    g.move({600, 600}); // leaves: the stroke ends
    // Quick upward steps of 25, each one frame.
    int steps = 0;
    while (host->currentFrame() == 1 && steps < 40) {
        g.move({150, 295});
        for (int y = 295; y > 110; y -= 25) {
            g.move({150, static_cast<double>(y)});
        }
        g.move({600, 600});
        g.tick(12);
        ++steps;
    }
    EXPECT_EQ(steps, 2);                // nine frames to go, seven steps of one frame a stroke
    EXPECT_EQ(host->currentFrame(), 3); // played on to the StopMC of frame 3
    EXPECT_FALSE(host->isPlaying());
}

TEST(StrokeProgress, SkipStepsAdvanceByTheShareOfTheHeight) {
    GestureStage g(currentTest());
    auto host = g.place("GxProgressSkipHost");
    auto progress = std::static_pointer_cast<links::ShowProgressArrowCut>(
        host->childByName("dir_0__skip_1__down_1"));
    g.move({150, 110}); // entering does not start a stroke with `down`
    g.move({150, 130});
    EXPECT_EQ(progress->endFrame(), 0);
    g.st().pointerDown({150, 110});
    g.move({150, 120}); // 10 of 200: 5 frames
    EXPECT_EQ(progress->endFrame(), 5);
    g.move({150, 100 + 5}); // upward: none
    EXPECT_EQ(progress->endFrame(), 5);
    g.tick(8);
    EXPECT_EQ(progress->currentFrame(), 5);
    EXPECT_FALSE(progress->isPlaying());
    g.move({150, 200}); // 95 units: capped at the last frame
    EXPECT_EQ(progress->endFrame(), 10);
    g.tick(8);
    EXPECT_EQ(host->currentFrame(), 3); // played on to the StopMC of frame 3
}

TEST(CutHelpTest, StartsTheToolAndPlaysTheStepClipOnWhenCut) {
    GestureStage g(currentTest());
    auto step = g.place("GxCutStep");
    step->play();
    links::CutHelp help;
    help.setData(*step, "QIE");
    EXPECT_FALSE(step->isPlaying());
    auto knife = step->childByName("knif");
    reel::Point rest{knife->x(), knife->y()};
    g.st().pointerUp({1200, 700}); // where the pointer was last: the knife waits, it does not jump
    EXPECT_EQ(knife->x(), rest.x);
    EXPECT_EQ(g.st().following(), nullptr);
    auto tool = std::dynamic_pointer_cast<framework::GestureSource>(step->childByName("tool"));
    ASSERT_TRUE(tool && tool->gesture());
    // A stroke of 150 units in the stroke area (shown 1.5 times taller on the stage).
    g.st().pointerDown({150, 110});
    EXPECT_EQ(g.st().following(), knife); // the first press takes it up
    g.move({150, 200});
    g.move({150, 350});
    g.st().pointerUp({150, 350});
    EXPECT_TRUE(step->isPlaying());
    EXPECT_FALSE(g.st().following());
    EXPECT_FALSE(knife->mouseEnabled()); // still ignores the pointer
    EXPECT_EQ(g.log.count("the music:QIE"), 1);
    EXPECT_FALSE(help.waiting());

    auto plain = g.place("GxPlainStep");
    links::CutHelp none;
    none.setData(*plain);
    EXPECT_FALSE(plain->isPlaying());
    EXPECT_EQ(g.log.count("has no cutting tool"), 1);
}

} // namespace

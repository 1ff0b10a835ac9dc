/*
 * Drives the gesture components (tap, rub, touching spots, shake, tilt) and checks when each lets
 * its host clip play on. A scene test places a fixture on a GestureStage of its own, feeds it
 * taps, moves or accelerometer readings, then looks at the host's frame and play state, the
 * messages and the log. The components hold the host stopped until their gesture is complete, so
 * the tests look for a stopped host before the last input and a playing one after it. Stored
 * choices are reached statically and must be set before the component that reads them is placed.
 */
#include "framework/GestureSource.h"
#include "link/AllHitContinueMC.h"
#include "link/ClickPlayMC.h"
#include "link/ContinuePlayerMC.h"
#include "link/GestureStage.h"
#include "link/ShakeMC.h"
#include "link/TiltMC.h"
#include "steps/DataVo.h"
#include "steps/MusicController.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The name becomes part of the stage's temporary folder, which keeps tests in the same process
// from sharing data.
std::string currentTest() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

TEST(TapArea, StepsTheHostOrSendsNextGame) {
    GestureStage g(currentTest());
    auto host = g.place("GxTapHost");
    auto tap = std::dynamic_pointer_cast<framework::GestureSource>(host->childByName("tap"));
    ASSERT_TRUE(tap && tap->gesture());
    EXPECT_EQ(tap->gesture()->points.front(), (reel::Point{200, 200}));
    EXPECT_FALSE(host->isPlaying());
    g.tap({200, 200});
    EXPECT_EQ(host->currentFrame(), 2);
    EXPECT_TRUE(host->isPlaying()); // no IStop on frame 2
    EXPECT_TRUE(steps::MusicController::getInstance().isActive("Tan"));
    // Two steps lead from frame 2 to frame 4; the third tick shows that the host stays there.
    g.tick(3);
    EXPECT_EQ(host->currentFrame(), 4); // held by the StopMC there

    auto held = g.place("GxTapHeldHost");
    g.tap({200, 200});
    EXPECT_EQ(held->currentFrame(), 2);
    EXPECT_FALSE(held->isPlaying()); // the tap area is on frame 2 too

    auto step = g.place("GxTapStepHost");
    g.tap({200, 200});
    EXPECT_EQ(step->currentFrame(), 1); // its host's timeline untouched
    EXPECT_FALSE(step->isPlaying());
    EXPECT_EQ(g.messages(), (std::vector<std::string>{"NEXT_GAME"}));
}

TEST(TapContinue, ThreeFramesNeedThreeTapsThenTheHostPlaysOn) {
    GestureStage g(currentTest());
    auto host = g.place("GxClickOnHost");
    // The host is told to play, yet the component on frame 5 stops it at once. The first two taps
    // move it to 6 and 7, still held, and the third lets it go at 8.
    host->gotoAndPlay(5);
    EXPECT_FALSE(host->isPlaying());
    for (int frame : {6, 7}) {
        g.tap({200, 200});
        EXPECT_EQ(host->currentFrame(), frame);
        EXPECT_FALSE(host->isPlaying());
    }
    g.tap({200, 200});
    EXPECT_EQ(host->currentFrame(), 8);
    EXPECT_TRUE(host->isPlaying());
    g.tick(3);
    EXPECT_EQ(host->currentFrame(), 10);
}

TEST(Rubbing, EveryFourthMoveInsideStepsTheSceneAndBoundClipsFollow) {
    GestureStage g(currentTest());
    auto host = g.place("GxRubHost");
    auto rub = std::static_pointer_cast<links::ContinuePlayerMC>(host->childByName("sound_stir"));
    auto visible = std::static_pointer_cast<reel::Clip>(host->childByName("bind_visible"));
    auto inner = std::static_pointer_cast<reel::Clip>(
        std::static_pointer_cast<reel::Clip>(host->childByName("bind_1"))->childByName("inner"));
    auto hand = host->childByName("hands");
    // The hand waits where the scene put it, wherever the pointer was last, until the first move.
    g.st().pointerUp({1200, 700});
    EXPECT_EQ(g.st().following(), nullptr);
    EXPECT_EQ(hand->x(), 0);
    EXPECT_EQ(g.log.count("the bind's name:"), 2);
    auto gesture = rub->gesture();
    ASSERT_TRUE(gesture);
    EXPECT_EQ(gesture->kind, framework::Gesture::Kind::Rub);

    // All four points lie within 20 of 400, 400, inside the rubbed area, and differ from one
    // another so that each is a real move.
    reel::Point in[] = {{380, 390}, {420, 400}, {380, 410}, {420, 395}};
    g.move(in[0]);
    EXPECT_EQ(g.st().following(), hand);
    EXPECT_EQ(hand->x(), in[0].x);
    g.move(in[1]);
    // Each move inside steps this three-frame clip once: 1 to 2, 2 to 3, then round to 1.
    EXPECT_EQ(inner->currentFrame(), 3); // the one-frame holder's animation steps
    g.move(in[2]);
    EXPECT_EQ(inner->currentFrame(), 1); // from the last frame back to the first
    EXPECT_EQ(host->currentFrame(), 1);
    EXPECT_TRUE(visible->visible());
    g.move({700, 700}); // a miss hides the "visible" clips
    EXPECT_FALSE(visible->visible());
    // This is the fourth move inside. The miss before it neither counted nor cleared the three
    // already made, or the host would have stepped earlier or not yet.
    g.move(in[3]);
    EXPECT_EQ(host->currentFrame(), 2);
    EXPECT_FALSE(host->isPlaying());
    auto channel = steps::MusicController::getInstance().getActiveChannel("stir");
    EXPECT_TRUE(channel);
    // Another full round of four is needed for each further step, so the count starts afresh after
    // a step.
    for (const auto& p : in) {
        g.move(p);
    }
    // The rub sound still playing at the next frame step is not started again.
    EXPECT_EQ(host->currentFrame(), 3);
    EXPECT_EQ(steps::MusicController::getInstance().getActiveChannel("stir"), channel);
    for (const auto& p : in) {
        g.move(p);
    }
    // Frame 4 does not hold the component: it has left and the host plays on.
    EXPECT_EQ(host->currentFrame(), 4);
    EXPECT_TRUE(host->isPlaying());
    EXPECT_EQ(g.log.count("stage is null"), 1);
    // The rub sound ends when its component leaves, so it does not run on under the playing host.
    EXPECT_FALSE(steps::MusicController::getInstance().isActive("stir"));
}

TEST(Rubbing, TheHintHidesWhileRubbingAndComesBackWhenTheRubbingRests) {
    GestureStage g(currentTest());
    auto host = g.place("GxRubHost");
    auto hint = host->childByName("handsIndex1");
    EXPECT_TRUE(hint->visible());
    g.move({380, 390});
    EXPECT_FALSE(hint->visible());
    // The hint stays hidden 40 ticks after the first rub because the second rub, 20 ticks ago,
    // restarted the rest. It is back 32 ticks after that second rub, so the rest lasts more than
    // 20 ticks and at most 32, and the move outside did not restart it.
    g.tick(20);
    g.move({420, 400}); // rubbing again restarts the rest
    g.tick(20);
    EXPECT_FALSE(hint->visible());
    g.move({700, 700}); // a move outside is no rubbing
    g.tick(12);
    EXPECT_TRUE(hint->visible());
}

TEST(Rubbing, ZoneKeepsTheHandInside) {
    GestureStage g(currentTest());
    auto host = g.place("GxRubZoneHost");
    auto hand = host->childByName("hands");
    // Each axis is limited by itself: x comes down from 900 to 450 and y goes up from 100 to 350.
    g.move({900, 100});
    EXPECT_EQ(hand->x(), 450);
    EXPECT_EQ(hand->y(), 350);
}

TEST(Spots, EverySpotOfTheChosenShapeMustBeTouched) {
    struct Case {
        int par8;
        int spots;
    } cases[] = {{1, 6}, {2, 1}};
    // Three across and two down, 100 apart. The second shape has a single spot, at the first of
    // these centres, so the loop below can use the same table for both.
    reel::Point centres[] = {{130, 130}, {230, 130}, {330, 130},
                             {130, 230}, {230, 230}, {330, 230}};
    for (const auto& c : cases) {
        GestureStage g(currentTest());
        // Set before the scene is placed, because the component picks the shape and counts its
        // spots from the stored value.
        steps::DataVo::set("par8", c.par8);
        auto host = g.place("GxAllHitHost");
        auto spots = std::static_pointer_cast<links::AllHitContinueMC>(host->childByName("spots"));
        EXPECT_FALSE(host->childByName("paintHit")->visible());
        EXPECT_EQ(static_cast<int>(spots->remaining()), c.spots); // hit_7 is past the missing hit_6
        ASSERT_TRUE(spots->gesture());
        EXPECT_EQ(static_cast<int>(spots->gesture()->points.size()), c.spots);
        for (int i = 0; i < c.spots; ++i) {
            // Checked before every spot, so the host may start only with the last one.
            EXPECT_FALSE(host->isPlaying());
            g.move(centres[i]);
            g.move(centres[i]); // the same spot again takes nothing more
        }
        EXPECT_TRUE(host->isPlaying());
    }
    GestureStage g(currentTest());
    // With no paintHit there are no spots to find: the component logs it, and one move in the
    // corner leaves the host playing.
    auto host = g.place("GxNoSpotsHost");
    EXPECT_EQ(g.log.count("no paintHit"), 1);
    g.move({10, 10});
    EXPECT_TRUE(host->isPlaying());
}

TEST(Shaking, AStrongReadingAfterTheFirstMomentPlaysOn) {
    GestureStage g(currentTest());
    auto host = g.place("GxShakeHost");
    auto shake = std::static_pointer_cast<links::ShakeMC>(host->childByName("shake"));
    ASSERT_TRUE(shake->gesture());
    EXPECT_EQ(shake->gesture()->kind, framework::Gesture::Kind::Shake);
    // As strong as the last reading of this test, which differs only in the sign of x and does
    // play on. The early moment is what rules this one out, and the direction of a shake does not
    // matter.
    g.accel(1.8, 0.2, 1.0); // within 70 ms of the start
    g.accel(0, 0, 1);
    g.accel(0.2, 0.1, 1.0);
    // A reading that is not a number and one far too large must not pass for strong shakes; the
    // two give one log line between them.
    g.accel(std::nan(""), 3, 3);
    g.accel(1e9, 0, 0);
    EXPECT_FALSE(host->isPlaying());
    EXPECT_EQ(g.log.count("out of range"), 1);
    g.accel(-1.8, 0.2, 1.0);
    EXPECT_TRUE(host->isPlaying());
    EXPECT_FALSE(shake->gesture());
}

TEST(Tilting, RotationOfAReading) {
    // The rotation is the signed angle of x against y in whole degrees: -0.5 over 0.866 gives -30.
    // A device lying nearly flat reads as 0. There is no rotation at all for a zero vector, a
    // value that is not a number, or values so large that their squares overflow.
    struct Case {
        double x, y, z;
        std::optional<int> rotation;
    } cases[] = {
        {0, 1, 0, 0},
        {-0.5, 0.866, 0, -30},
        {0.5, 0.866, 0, 30},
        {-0.7, 0, 0.7, -90},
        {-0.1, 0.1, 0.99, 0}, // nearly flat
        {0, 0, -1, 0},        // face down
        {0, 0, 0, std::nullopt},
        {std::nan(""), 1, 0, std::nullopt},
        {1e308, 1e308, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(links::TiltMC::rotationOf(c.x, c.y, c.z), c.rotation) << c.x << " " << c.y;
    }
    // The name gives the angle: right is negative, left is positive, and a missing or unreadable
    // number counts as 0. An empty name gives no angle.
    EXPECT_EQ(links::TiltMC::angleOf("right_30"), -30);
    EXPECT_EQ(links::TiltMC::angleOf("left_45"), 45);
    EXPECT_EQ(links::TiltMC::angleOf("left"), 0);
    EXPECT_EQ(links::TiltMC::angleOf("right_x"), 0);
    EXPECT_EQ(links::TiltMC::angleOf(""), std::nullopt);
    // The set angle comes first, the measured rotation second. The rotation must lean to the same
    // side and at least as far; a set angle of 0 is never met.
    EXPECT_TRUE(links::TiltMC::triggers(-30, -31));
    EXPECT_TRUE(links::TiltMC::triggers(-30, -30));
    EXPECT_FALSE(links::TiltMC::triggers(-30, 30));
    EXPECT_TRUE(links::TiltMC::triggers(45, 45));
    EXPECT_FALSE(links::TiltMC::triggers(0, 0));
}

TEST(Tilting, TiltedFarEnoughToTheRightPlaysOn) {
    GestureStage g(currentTest());
    auto host = g.place("GxTiltHost");
    auto tilt = std::static_pointer_cast<links::TiltMC>(host->childByName("right_30"));
    EXPECT_EQ(tilt->angle(), -30);
    ASSERT_TRUE(tilt->gesture());
    EXPECT_EQ(tilt->gesture()->degrees, 30); // the gesture's right is positive
    g.accel(0, 1, 0);                        // upright
    g.accel(-0.3, 0.95, 0);                  // not far enough
    // Its x and y alone would give -45, past the -30 asked for, so only the check for lying flat
    // keeps the host stopped.
    g.accel(-0.1, 0.1, 1.0);                 // lying flat never counts
    g.accel(0.5, 0.866, 0);                  // the other way
    EXPECT_FALSE(host->isPlaying());
    g.accel(-0.5, 0.5, 0.7); // rotation -45, inclination 45
    EXPECT_TRUE(host->isPlaying());
    EXPECT_EQ(g.log.count("tilt play"), 1);
}

TEST(Tilting, WithoutAnAngleTheHostStaysStopped) {
    GestureStage g(currentTest());
    auto host = g.place("GxTiltUnsetHost");
    EXPECT_EQ(g.log.count("Angle is not set"), 1);
    // This is a full -90 to the right, so the missing angle, not a weak tilt, keeps the host
    // stopped.
    g.accel(-1, 0, 0);
    EXPECT_FALSE(host->isPlaying());
}

} // namespace

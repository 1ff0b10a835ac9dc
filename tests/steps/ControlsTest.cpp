/*
 * Drives the step controls through a reel stage and checks what comes out. The fixture loads
 * symbols from JSON, a test places one on the stage and feeds it pointer events or ticks, and the
 * results are read from clip state, from `messages`, which a bus listener fills, and from captured
 * log lines. The message bus and the list of disposed probes are shared by the whole process, so
 * SetUp clears the list and TearDown resets the bus to keep tests independent. Times and pointer
 * positions are explicit numbers, so no test waits on a real clock.
 */
#include "framework/Disposable.h"
#include "framework/Message.h"
#include "framework/MessageBus.h"
#include "reel/ClassRegistry.h"
#include "reel/Clip.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/Shape.h"
#include "reel/Stage.h"
#include "steps/ArrowCut.h"
#include "steps/ControlClasses.h"
#include "steps/ElasticBtnHelps.h"
#include "steps/IGoodCut.h"
#include "steps/ShakeHelp.h"
#include "steps/SkipBtn.h"
#include "support/LogCapture.h"
#include "support/RecordingRoot.h"
#include "support/SourceDir.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace steps {
namespace {

// A clip that notes when it is disposed.
class Probe : public reel::Clip, public framework::Disposable {
public:
    // Records the name at the moment of disposal, so the list keeps the order of the calls as well
    // as who was called.
    void dispose() override { disposed().push_back(name()); }
    // One function-local list serves all probes, including those the library creates from the
    // "Probe" symbol, so it must be cleared between tests.
    static std::vector<std::string>& disposed() {
        static std::vector<std::string> list;
        return list;
    }
};

// Members are destroyed in reverse order of declaration, so the library goes before the registry
// it points to.
class ControlsTest : public ::testing::Test {
protected:
    // The registry is filled and handed to the library before the symbols are loaded. If loading
    // fails, the fatal assertion leaves SetUp early and GoogleTest skips the test body but still
    // runs TearDown.
    void SetUp() override {
        ControlClasses::registerAll(registry);
        registry.add<Probe>("Probe");
        library.setRegistry(&registry);
        std::ifstream in(sourceDir() + "/tests/steps/fixtures/controls.json");
        std::stringstream text;
        text << in.rdbuf();
        auto r = reel::LibraryLoader::loadText(library, "controls.json", text.str());
        // The streamed text is evaluated only when the assertion fails, so `errors.front()` is not
        // reached on a successful load with an empty list.
        ASSERT_TRUE(r.ok()) << r.errors.front();
        auto& bus = framework::MessageBus::instance();
        for (auto name : {framework::Message::PROGRESS_STEP, framework::Message::SKIP_GAME,
                          framework::Message::NEXT_GAME}) {
            // The listener captures `this` and sits in a process-wide bus, so it must not outlive
            // the fixture; the reset in TearDown removes it.
            bus.subscribe(name, reel::Listener([this](reel::Event& e) {
                              auto& m = static_cast<framework::Message&>(e);
                              // Tests for the presence of the number, not its value, so a message
                              // carrying 0 is noted as "NEXT_GAME=0" and one without a number as
                              // the bare name.
                              messages.push_back(
                                  m.name() +
                                  (m.intData() ? "=" + std::to_string(*m.intData()) : ""));
                          }));
        }
        Probe::disposed().clear();
    }
    // Uses `stage` without a null check, so a test that drops the stage has to put a new one in
    // its place before it ends.
    void TearDown() override {
        stage->removeChildren();
        framework::MessageBus::instance().reset();
    }
    // The clip goes straight onto the stage and is not moved, which is why the tests can use fixed
    // stage coordinates for its children.
    std::shared_ptr<reel::Clip> place(const std::string& symbol) {
        auto c = library.create(symbol);
        stage->addChild(c);
        return c;
    }
    // `now` is a running total kept across calls, because the stage is given an absolute time that
    // must keep growing rather than a step length.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            now += reel::Stage::kTickMs;
            stage->tick(now);
        }
    }
    // A vertical stroke on the tool's stroke area (placed at 100, 100): press at depth `from`,
    // moves down to `to`, then a release there or a move out of the area.
    void stroke(double from, double to, bool leave = false) {
        stage->pointerDown({150, 100 + from});
        int steps = 5;
        for (int i = 1; i <= steps; ++i) {
            // The product is a double before the division, so nothing is truncated: a stroke from
            // 10 to 100 visits depths 28, 46, 64, 82 and 100, which are stage y 128 to 200.
            stage->pointerMove({150, 100 + from + (to - from) * i / steps});
        }
        if (leave) {
            stage->pointerMove({400, 100 + to}); // out of the area: judged there
            stage->pointerUp({400, 100 + to});
        } else {
            stage->pointerUp({150, 100 + to});
        }
    }

    reel::ClassRegistry registry;
    reel::Library library;
    std::shared_ptr<reel::Stage> stage = std::make_shared<reel::Stage>();
    std::vector<std::string> messages;
    LogCapture log;
    double now = 0;
};

// Runs strokes on both sides of the limit. Each case gets a fresh host, because a successful cut
// disarms the tool for good as far as this test goes.
TEST_F(ControlsTest, CutSucceedsOnlyOnADownwardStrokeOfMoreThanNinetyUnits) {
    struct Case {
        double from, to;
        bool leave;
        bool cut;
    } cases[] = {
        {10, 100, false, false}, // exactly 90
        {10, 101, false, true},  // 91
        {200, 20, false, false}, // upward
        {5, 150, true, true},    // leaves the area: judged at that moment
        {5, 60, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        stage->removeChildren();
        messages.clear();
        auto host = place("CutHost");
        auto tool = std::dynamic_pointer_cast<ArrowCut>(host->childByName("tool"));
        ASSERT_TRUE(tool);
        EXPECT_FALSE(host->isPlaying()); // the tool stopped its host
        int cuts = 0;
        // Counts instead of setting a flag, so a stroke that leaves the area and is then released
        // outside would show up if it were judged twice.
        tool->addEventListener(IGoodCut::CUT_DOWN, reel::Listener([&](reel::Event&) { ++cuts; }));
        stroke(c.from, c.to, c.leave);
        EXPECT_EQ(cuts, c.cut ? 1 : 0);
        EXPECT_EQ(host->isPlaying(), c.cut);
        EXPECT_EQ(messages.size(), c.cut ? 1u : 0u);
        // A failed stroke must leave the tool ready for another try: back on frame 1 and still
        // armed.
        if (!c.cut) {
            EXPECT_EQ(tool->currentFrame(), 1);
            EXPECT_TRUE(tool->armed());
        } else {
            EXPECT_FALSE(tool->armed());
            stroke(c.from, c.to, c.leave); // no longer listens for presses
            EXPECT_EQ(cuts, 1);
        }
    }
}

// Checks the depth-to-frame mapping directly, including the clamp to 1..12 and a NaN depth, then
// once more through real pointer moves.
TEST_F(ControlsTest, StrokeDepthPicksTheFrameKeptToTheToolsFrames) {
    EXPECT_EQ(ArrowCut::frameForDepth(56, 12), 5);
    EXPECT_EQ(ArrowCut::frameForDepth(5, 12), 1);     // asks for frame 0
    EXPECT_EQ(ArrowCut::frameForDepth(-40, 12), 1);   // above the area
    EXPECT_EQ(ArrowCut::frameForDepth(5000, 12), 12); // beyond the last frame
    EXPECT_EQ(ArrowCut::frameForDepth(std::nan(""), 12), 1);

    auto host = place("CutHost");
    auto tool = std::static_pointer_cast<reel::Clip>(host->childByName("tool"));
    stage->pointerDown({150, 110});
    // The stroke area starts at y 100, so stage y 156 is depth 56, the same input that gives frame
    // 5 above.
    stage->pointerMove({150, 156});
    EXPECT_EQ(tool->currentFrame(), 5);
}

// Pins the order of the steps after a cut: the tool in CutHost starts its host before it sends
// CUT_DOWN, the one in YellowHost sends the event first. Both hosts are playing once the stroke is
// over.
TEST_F(ControlsTest, ToolsOrderTheirSuccessStepsAndOnlyTheArrowCutPlaysItsSound) {
    struct Case {
        const char* host;
        bool hostPlayingAtCutDown;
        int musicLines;
    } cases[] = {{"CutHost", true, 1}, {"YellowHost", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        stage->removeChildren();
        log.clear();
        auto host = place(c.host);
        auto tool = std::dynamic_pointer_cast<IGoodCut>(host->childByName("tool"));
        ASSERT_TRUE(tool);
        tool->cutWithMusic("QIE");
        bool playingAtCut = false;
        tool->cutEvents().addEventListener(IGoodCut::CUT_DOWN, reel::Listener([&](reel::Event&) {
                                               // The state has to be sampled inside the listener;
                                               // after the stroke the two tools can no longer be
                                               // told apart.
                                               playingAtCut = host->isPlaying();
                                           }));
        stroke(10, 200);
        EXPECT_EQ(playingAtCut, c.hostPlayingAtCutDown);
        EXPECT_TRUE(host->isPlaying());
        // No services here: the library has no sound, which is logged and skipped.
        EXPECT_EQ(log.count("没有音乐文件"), c.musicLines);
    }
}

TEST_F(ControlsTest, CutWithAnAnimationPlaysItInsteadOfTheHost) {
    auto host = place("AnimHost");
    auto amc = std::static_pointer_cast<reel::Clip>(host->childByName("tool")->self());
    auto anim = std::static_pointer_cast<reel::Clip>(
        std::static_pointer_cast<reel::Clip>(host->childByName("tool"))->childByName("amc"));
    // Stopped first, so that finding it playing after the stroke proves the cut started it.
    anim->stop();
    stroke(10, 200);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FALSE(host->isPlaying());
}

// Unlike a cutting tool, the arrow stays active after use, so two presses give two events and two
// progress messages.
TEST_F(ControlsTest, ArrowPressReportsAndPlaysItsHostOnEveryPress) {
    auto host = place("ArrowHost");
    EXPECT_FALSE(host->isPlaying());
    int next = 0;
    host->childByName("arrow")->addEventListener("NEXT_FRAME",
                                                 reel::Listener([&](reel::Event&) { ++next; }));
    for (int i = 1; i <= 2; ++i) {
        // Stopping the host again each round makes the second check prove the second press, not a
        // leftover from the first.
        host->stop();
        stage->pointerDown({550, 350});
        stage->pointerUp({550, 350});
        EXPECT_EQ(next, i);
        EXPECT_TRUE(host->isPlaying());
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"PROGRESS_STEP", "PROGRESS_STEP"}));
}

// The main scene: the skip button beside a scene clip with disposables nested at any depth.
std::shared_ptr<reel::Clip> mainScene(reel::Library& library, std::shared_ptr<reel::Clip>& skip) {
    auto main = std::make_shared<reel::Clip>();
    skip = library.create("Skip");
    skip->setName("skip");
    skip->setPosition(1000, 20);
    auto scene = std::make_shared<reel::Clip>();
    scene->setName("stepMC");
    auto outer = std::make_shared<Probe>();
    outer->setName("outer");
    auto plain = std::make_shared<reel::Clip>();
    auto inner = std::make_shared<Probe>();
    inner->setName("inner");
    plain->addChild(inner);
    outer->addChild(plain);
    scene->addChild(outer);
    auto last = std::make_shared<Probe>();
    last->setName("last");
    scene->addChild(last);
    main->addChild(scene);
    main->addChild(skip);
    return main;
}

// A parent is disposed before its descendants, and a whole branch before the next sibling, hence
// outer, inner, last. With no root in place the button logs that and still skips.
TEST_F(ControlsTest, SkipDisposesTheSceneDepthFirstAndMovesOn) {
    std::shared_ptr<reel::Clip> skip;
    stage->addChild(mainScene(library, skip));
    stage->pointerDown({1050, 50});
    stage->pointerUp({1050, 50});
    EXPECT_EQ(Probe::disposed(), (std::vector<std::string>{"outer", "inner", "last"}));
    EXPECT_EQ(messages, (std::vector<std::string>{"SKIP_GAME", "NEXT_GAME"}));
    EXPECT_EQ(log.count("SkipBtn: no root"), 1);
}

// Follows the shared press counter from 5 to 8 and then sets it to 13. Each completed skip adds
// two messages, SKIP_GAME and NEXT_GAME, so the expected sizes 2, 4, 6 and 8 stand for one to four
// skips.
TEST_F(ControlsTest, EverySeventhPressShowsAnInterstitialBeforeTheSkip) {
    RecordingRoot root;
    root.presses = 5; // the next button counted presses too
    std::shared_ptr<reel::Clip> skip;
    stage->addChild(mainScene(library, skip));
    EXPECT_EQ(root.labels, (std::vector<std::string>{"IDS_TR_SKIP up"}));
    auto press = [&] {
        stage->pointerDown({1050, 50});
        stage->pointerUp({1050, 50});
    };
    press(); // 6th
    EXPECT_EQ(root.interstitials, 0);
    EXPECT_EQ(messages.size(), 2u);
    press(); // 7th: the ad first, the skip once it ends
    EXPECT_EQ(root.interstitials, 1);
    EXPECT_EQ(root.sound, (std::vector<bool>{false}));
    EXPECT_TRUE(root.preloader); // the leave dialog stays away while the ad covers the game
    EXPECT_EQ(messages.size(), 2u);
    press(); // ignored while the ad is up
    EXPECT_EQ(root.presses, 7);
    ASSERT_TRUE(root.pending);
    // Ending the ad releases the skip held back since the 7th press: sound returns, the preloader
    // flag drops and the message count goes from 2 to 4.
    root.endAd();
    EXPECT_EQ(root.sound, (std::vector<bool>{false, true}));
    EXPECT_FALSE(root.preloader);
    EXPECT_EQ(messages.size(), 4u);
    press(); // 8th
    EXPECT_EQ(root.interstitials, 1);
    EXPECT_EQ(messages.size(), 6u);
    EXPECT_EQ(log.count("callNext : 8"), 1);

    root.supported = false; // a device without ads never shows one
    // The next press is the 14th, again a multiple of seven, so only the missing ad support keeps
    // the interstitial count at 1.
    root.presses = 13;
    press();
    EXPECT_EQ(root.interstitials, 1);
    EXPECT_EQ(messages.size(), 8u);
}

// The number 0 travels with the message; a plain skip sends NEXT_GAME without one.
TEST_F(ControlsTest, ReplaySendsTheGameBackToTheHomeStep) {
    auto replay = place("Replay");
    stage->pointerDown({50, 50});
    stage->pointerUp({50, 50});
    EXPECT_EQ(messages, (std::vector<std::string>{"NEXT_GAME=0"}));
}

// Moves the clip by hand between ticks, since the tilt comes from how far x changed from one tick
// to the next.
TEST_F(ControlsTest, SwingTiltsTheWayTheClipMovesAndSettlesUpright) {
    auto hand = std::make_shared<reel::Shape>();
    hand->graphics().beginFill(0);
    hand->graphics().drawRect(-10, -10, 20, 20);
    hand->setX(100);
    stage->addChild(hand);
    auto& swing = ShakeHelp::getInstance();
    swing.setShakeData(hand);
    // Ticking once before the move gives the swing a resting position to measure from.
    tick();
    EXPECT_NEAR(hand->rotation(), 0, 1e-5); // at rest: upright
    hand->setX(135);
    tick();
    // The clip moved 35 units, from 100 to 135, and the velocity after one tick is 28, which is
    // 0.8 of that.
    EXPECT_NEAR(swing.velocity(), 28, 1e-9);
    EXPECT_NEAR(hand->rotation(), 38.66, 0.01);
    // With x unchanged the tilt dies away over several ticks, so 60 are allowed before comparing
    // with upright.
    for (int i = 0; i < 60; ++i) {
        tick();
    }
    EXPECT_NEAR(hand->rotation(), 0, 0.01);
    hand->setX(200);
    tick();
    swing.stop(); // keeps the rotation
    double tilted = hand->rotation();
    EXPECT_NE(tilted, 0);
    hand->setX(300);
    tick();
    EXPECT_EQ(hand->rotation(), tilted);
    swing.setShakeData(hand);
    // Ends differently from stop(): dispose() also turns the clip upright. It also matters that
    // the shared instance is not left working on this test's clip.
    swing.dispose();
    EXPECT_EQ(hand->rotation(), 0);
}

// The growth is relative to the scale the button had when handed over, so an uneven start of 2 by
// 1 becomes 2.2 by 1.1 and returns to 2 by 1.
TEST_F(ControlsTest, HoverGrowsTheButtonElasticallyAndBack) {
    auto button = std::make_shared<reel::Container>(); // a button: a clip holding its art
    auto face = std::make_shared<reel::Shape>();
    face->graphics().beginFill(0);
    face->graphics().drawRect(0, 0, 50, 50);
    button->addChild(face);
    button->setScaleX(2);
    button->setPosition(300, 300);
    stage->addChild(button);
    ElasticBtnHelps hover;
    hover.setData(button);
    stage->pointerMove({320, 320});
    // Forty ticks let the spring run out; sooner, the scale could still be swinging around its
    // goal.
    tick(40);
    EXPECT_NEAR(button->scaleX(), 2.2, 1e-9);
    EXPECT_NEAR(button->scaleY(), 1.1, 1e-9);
    stage->pointerMove({10, 10});
    tick(40);
    EXPECT_NEAR(button->scaleX(), 2, 1e-9);
    EXPECT_NEAR(button->scaleY(), 1, 1e-9);
    hover.dispose();
    stage->pointerMove({320, 320});
    tick(40);
    EXPECT_NEAR(button->scaleX(), 2, 1e-9);

    // A stage that goes away in the middle of the spring takes it along.
    auto other = std::make_unique<ElasticBtnHelps>();
    other->setData(button);
    // The pointer already rests on the button, so it must leave first for the next move to count
    // as entering.
    stage->pointerMove({10, 10});
    stage->pointerMove({320, 320});
    // Three ticks are too few to finish the spring, so the stage is removed while it is still
    // running.
    tick(3);
    stage->removeChildren();
    stage.reset();
    // The helper is destroyed after its stage, which checks that its cleanup does not depend on
    // the stage still being there.
    other.reset();
    // TearDown calls the stage, so an empty pointer here would crash it.
    stage = std::make_shared<reel::Stage>();
}

} // namespace
} // namespace steps

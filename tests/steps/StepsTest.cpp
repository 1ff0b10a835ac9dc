/*
 * Plays single game steps on scenes from a fixture library and drives them as a player or the
 * robot would, through pointer events on the stage. The start helper builds the main clip, hangs
 * the wanted scene under it as stepMC and lets the step play; ticks then move the scene's frames
 * on. Results are read from three places: the stored choices in DataVo, the bus messages the
 * fixture records, and the log. DataVo also carries choices from one step to the next, so it is
 * reset before each test, as is the privacy policy.
 */
#include "framework/AdService.h"
#include "framework/Message.h"
#include "framework/MessageBus.h"
#include "platform/ManualClock.h"
#include "platform/Services.h"
#include "privacy/PrivacyPolicy.h"
#include "reel/ClassRegistry.h"
#include "reel/Clip.h"
#include "reel/Container.h"
#include "reel/Image.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/Stage.h"
#include "steps/ControlClasses.h"
#include "steps/DataVo.h"
#include "steps/EndStep.h"
#include "steps/GameStep1.h"
#include "steps/GameStep4.h"
#include "steps/GameStep6.h"
#include "steps/GameStep7.h"
#include "steps/GameStep8.h"
#include "steps/GameStep9.h"
#include "steps/GestureProbe.h"
#include "steps/HomeStep.h"
#include "support/LogCapture.h"
#include "support/RecordingRoot.h"
#include "support/SourceDir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace steps {
namespace {

namespace fs = std::filesystem;

class StepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataVo::reset();
        privacy::PrivacyPolicy::reset();
        ControlClasses::registerAll(registry);
        library.setRegistry(&registry);
        std::ifstream in(sourceDir() + "/tests/steps/fixtures/stepscenes.json");
        std::stringstream text;
        text << in.rdbuf();
        auto r = reel::LibraryLoader::loadText(library, "stepscenes.json", text.str());
        ASSERT_TRUE(r.ok()) << r.errors.front();
        // Keeps each message as text in order of arrival, with its number if it has one:
        // "NEXT_GAME=1" or plain "NEXT_GAME". Comparing the whole list therefore also catches a
        // message sent twice.
        for (auto name : {framework::Message::NEXT_GAME, framework::Message::MENU_CHANGE}) {
            framework::MessageBus::instance().subscribe(
                name, reel::Listener([this](reel::Event& e) {
                    auto& m = static_cast<framework::Message&>(e);
                    messages.push_back(m.name() +
                                       (m.intData() ? "=" + std::to_string(*m.intData()) : ""));
                }));
        }
    }
    void TearDown() override {
        // The step is disposed while its clips are still on the stage. Resetting the bus
        // afterwards drops the listeners that hold a pointer to this fixture.
        if (step) {
            step->dispose();
            step.reset();
        }
        stage->removeChildren();
        framework::MessageBus::instance().reset();
        privacy::PrivacyPolicy::reset();
        services.reset();
        if (!dir.empty()) {
            fs::remove_all(dir);
        }
    }
    // The main scene clip with `scene` as its stepMC, on the stage, and `S` played on it.
    template <typename S> S& start(const std::string& scene) {
        // Only the step is replaced here; the earlier main clip stays on the stage. Tests that
        // start again and then tap or look for a gesture call removeChildren first.
        if (step) {
            step->dispose();
            step.reset();
        }
        main = library.create("Main");
        stage->addChild(main);
        // With an empty name there is no stepMC, and the step has only what the main clip itself
        // holds, such as mc_1 to mc_4 for the base choice.
        if (!scene.empty()) {
            auto clip = library.create(scene);
            clip->setName("stepMC");
            main->addChild(clip);
        }
        step = std::make_unique<S>();
        // Called last, because a step looks for its clips under main when it plays.
        step->play(*main);
        return static_cast<S&>(*step);
    }
    std::shared_ptr<reel::Clip> sceneClip() const { return main->childAs<reel::Clip>("stepMC"); }
    // Follows a dotted path one name at a time, so "stepMC.leftMC.btn2" looks for leftMC inside
    // stepMC and btn2 inside that. A missing name, or a part on the way that is no container,
    // makes the rest null. The result is also null if the last object is not a clip or the path is
    // empty.
    std::shared_ptr<reel::Clip> clip(const reel::Container& in, const std::string& path) const {
        std::shared_ptr<reel::DisplayObject> at = nullptr;
        const reel::Container* from = &in;
        std::stringstream parts(path);
        for (std::string part; std::getline(parts, part, '.');) {
            at = from != nullptr ? from->childByName(part) : nullptr;
            from = at && at->isContainer() ? static_cast<reel::Container*>(at.get()) : nullptr;
        }
        return std::dynamic_pointer_cast<reel::Clip>(at);
    }
    // Time lives in the fixture and keeps rising across several starts, so the stage never sees it
    // go back.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            now += reel::Stage::kTickMs;
            stage->tick(now);
        }
    }
    // Presses and releases at the middle of the object's bounds through the stage, so the step is
    // reached by its ordinary pointer listeners.
    void tap(const reel::DisplayObject& o) {
        reel::Rect b = o.bounds(nullptr);
        reel::Point p{b.x + b.width / 2, b.y + b.height / 2};
        stage->pointerDown(p);
        stage->pointerUp(p);
    }
    // The ASSERT leaves only this helper. The test goes on after a missing clip, already marked as
    // failed.
    void tap(const std::string& path) {
        auto c = clip(*main, path);
        ASSERT_TRUE(c) << path;
        tap(*c);
    }
    // Returns what the robot would be offered: the gesture of the first probe on the stage that
    // has one. Empty means that no probe is there or that none is ready yet.
    std::optional<framework::Gesture> waiting() const {
        std::optional<framework::Gesture> found;
        stage->forEachDescendant([&found](reel::DisplayObject& o) {
            if (auto* probe = dynamic_cast<GestureProbe*>(&o); probe && !found) {
                found = probe->gesture();
            }
        });
        return found;
    }
    // Reads the frame of each of the four preview pieces, which stands for the item chosen. The
    // third piece keeps its frames in an inner clip, hence the ".mc". A missing piece gives 0,
    // which no real frame has, as frames count from 1.
    std::vector<int> previewFrames(const std::string& prefix) const {
        std::vector<int> frames;
        for (int n = 1; n <= 4; ++n) {
            auto c = clip(*main, prefix + "tar_mc_" + std::to_string(n) + (n == 3 ? ".mc" : ""));
            frames.push_back(c ? c->currentFrame() : 0);
        }
        return frames;
    }

    reel::ClassRegistry registry;
    reel::Library library;
    std::shared_ptr<reel::Stage> stage = std::make_shared<reel::Stage>();
    std::shared_ptr<reel::Clip> main;
    std::unique_ptr<framework::Step> step;
    std::vector<std::string> messages;
    LogCapture log;
    double now = 0;
    // Set only by a test that writes files; TearDown removes the folder when this is not empty.
    fs::path dir;
    platform::ManualClock clock;
    std::unique_ptr<platform::Services> services;
};

TEST_F(StepsTest, TheFourthBaseNeedsAStoredAgeOverThirteen) {
    struct Case {
        const char* what;
        std::optional<privacy::Value> age;
        bool fourth;
    };
    // Thirteen itself is not enough, so 13 and 14 sit on either side of the limit. Text in place
    // of a number counts as no age.
    const Case cases[] = {{"none", std::nullopt, false},
                          {"13", privacy::Value(13), false},
                          {"14", privacy::Value(14), true},
                          {"unreadable", privacy::Value("soon"), false}};
    for (const Case& c : cases) {
        // Reset for each case, so that the age of the previous one is not still stored.
        privacy::PrivacyPolicy::reset();
        auto consentRoot = std::make_shared<reel::Container>();
        privacy::PrivacyPolicy::INS().init(*consentRoot, 1280, 768);
        if (c.age) {
            privacy::PrivacyPolicy::INS().setGlobalValue("int_age", *c.age);
        }
        start<GameStep1>("");
        for (int n = 1; n <= 3; ++n) {
            EXPECT_TRUE(clip(*main, "mc_" + std::to_string(n))->visible()) << c.what;
        }
        EXPECT_EQ(clip(*main, "mc_4")->visible(), c.fourth) << c.what;
        auto g = waiting();
        ASSERT_TRUE(g) << c.what;
        EXPECT_EQ(g->kind, framework::Gesture::Kind::Choose);
        EXPECT_EQ(g->points.size(), c.fourth ? 4u : 3u) << c.what;
        // Clears the old clips, so that the next round's search for a gesture meets only its own.
        stage->removeChildren();
    }
}

TEST_F(StepsTest, ABaseChoiceIsKeptAndSendsNextGameOnce) {
    start<GameStep1>("");
    auto second = clip(*main, "mc_2");
    stage->pointerMove({second->x() + 30, second->y() + 30});
    EXPECT_EQ(second->currentFrame(), 2); // pointer over
    stage->pointerMove({10, 10});
    EXPECT_EQ(second->currentFrame(), 1); // and out
    tap("mc_2");
    EXPECT_EQ(DataVo::get("par0"), 2);
    EXPECT_EQ(second->currentFrame(), 2);
    // Once a base is chosen, further taps change neither the stored value nor the message list.
    tap("mc_1");
    tap("mc_3");
    EXPECT_EQ(DataVo::get("par0"), 2);
    EXPECT_EQ(messages, std::vector<std::string>{"NEXT_GAME"});
    EXPECT_FALSE(waiting());
}

TEST_F(StepsTest, TheBaseChoiceIsOfferedToTheRobotOnceTheSceneWaits) {
    start<GameStep1>("PresentedScene");
    // Checks each frame before moving on, so an offer made too early is caught at the frame where
    // it appears. The limit of 10 ends the loop if the scene stops short of frame 4.
    for (int ticks = 0; sceneClip()->currentFrame() < 4; ++ticks) {
        EXPECT_FALSE(waiting()) << "frame " << sceneClip()->currentFrame();
        ASSERT_LT(ticks, 10);
        tick();
    }
    auto g = waiting();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->kind, framework::Gesture::Kind::Choose);
    sceneClip()->gotoAndStop(1); // once offered, a scene that starts over keeps it offered
    EXPECT_TRUE(waiting());

    stage->removeChildren();
    start<GameStep1>("PresentedScene"); // a child need not wait for the presentation
    // Tapped before any tick, while the scene is still on its way to frame 4.
    tap("mc_3");
    EXPECT_EQ(DataVo::get("par0"), 3);
}

TEST_F(StepsTest, TheChosenBowlShowsInTheNextSceneAndAStrayValueIsClamped) {
    start<GameStep6>("BowlScene");
    tick(3);
    EXPECT_EQ(sceneClip()->currentFrame(), 3);
    EXPECT_FALSE(sceneClip()->isPlaying());
    auto g = waiting();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->points.size(), 6u);
    tap("stepMC.btn_4");
    EXPECT_EQ(DataVo::select_bow(), 4);
    EXPECT_TRUE(sceneClip()->isPlaying());
    tap("stepMC.btn_2"); // the choice is made: no more listening
    EXPECT_EQ(DataVo::select_bow(), 4);
    // Enough ticks to run from the choice at frame 3 to the scene's last frame, which sends the
    // message.
    tick(9);
    EXPECT_EQ(messages, std::vector<std::string>{"MENU_CHANGE"}); // its last frame ends it

    // Each pair is a stored value and the frame expected: 4 shows as it is, 9 is brought down to 6
    // and 0 up to 1. select_bow returns a reference, so the test can store values that no button
    // would give.
    for (auto [bowl, shown] : {std::pair{4, 4}, std::pair{9, 6}, std::pair{0, 1}}) {
        DataVo::select_bow() = bowl;
        stage->removeChildren();
        start<GameStep7>("BowlShowScene");
        tick(3);
        EXPECT_EQ(clip(*main, "stepMC.tarMC")->currentFrame(), shown) << bowl;
        EXPECT_FALSE(sceneClip()->isPlaying());
    }
    EXPECT_EQ(log.count("select_bow = 9 is outside its frames 1 to 6"), 1);
}

TEST_F(StepsTest, DecorationPagesWrapResetAndTheEndScreenShowsTheChoice) {
    DataVo::set("index2", 5); // from an earlier round: reset when the step starts
    start<GameStep9>("DecorScene");
    // The third piece starts at frame 7 where the others start at 1, and the reset further down
    // has to bring back that same 7.
    EXPECT_EQ(previewFrames("stepMC.rightMC."), (std::vector<int>{1, 1, 7, 1}));
    auto source = [&](int n) { return clip(*main, "stepMC.leftMC.sourceMC_" + std::to_string(n)); };
    tap("stepMC.leftMC.btnLeft");
    EXPECT_EQ(source(1)->currentFrame(), 3); // from page 1 to the last
    tap("stepMC.leftMC.btnRight");
    EXPECT_EQ(source(1)->currentFrame(), 1); // and from the last to page 1
    tap("stepMC.leftMC.btn2");
    EXPECT_EQ(clip(*main, "stepMC.leftMC")->currentFrame(), 2);
    // Item 3 on the second page and item 2 on the third set the second and third pieces, which
    // gives 1, 3, 2, 1.
    tap("stepMC.leftMC.sourceMC_2.mc_3");
    tap("stepMC.leftMC.btn3");
    tap("stepMC.leftMC.sourceMC_3.mc_2");
    EXPECT_EQ(previewFrames("stepMC.rightMC."), (std::vector<int>{1, 3, 2, 1}));
    tap("btn_reset");
    EXPECT_EQ(previewFrames("stepMC.rightMC."), (std::vector<int>{1, 1, 7, 1}));
    // Goes straight on with the third page, as btn3 is not needed again after a reset.
    tap("stepMC.leftMC.sourceMC_3.mc_3");
    tap("btn_show");
    EXPECT_EQ(messages, std::vector<std::string>{"NEXT_GAME"});

    stage->removeChildren();
    // The end screen gets the choice only through DataVo: item 3, picked after the reset, shows in
    // the third piece.
    start<EndStep>("EndScene");
    EXPECT_EQ(previewFrames("stepMC."), (std::vector<int>{1, 1, 3, 1}));
}

TEST_F(StepsTest, TheRobotCanDecorateThroughTheProbe) {
    start<GameStep9>("DecorScene");
    auto left = clip(*main, "stepMC.leftMC");
    left->setVisible(false); // still coming in: waited for, not passed by for the show button
    EXPECT_FALSE(waiting());
    left->setVisible(true);
    // Does whatever the probe proposes until it proposes nothing more. The limit of 40 taps turns
    // a probe that keeps asking into a failure instead of an endless loop.
    int taps = 0;
    while (auto g = waiting()) {
        ASSERT_EQ(g->kind, framework::Gesture::Kind::Tap);
        stage->pointerDown(g->points[0]);
        stage->pointerUp(g->points[0]);
        ASSERT_LT(++taps, 40);
    }
    EXPECT_EQ(messages, std::vector<std::string>{"NEXT_GAME"});
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(DataVo::get(GameStep9::indexKey(n)), 1) << n; // the first item of each page
    }
}

TEST_F(StepsTest, TheTitleWaitsForPlayAndAnInterstitialComesFirstWhenSupported) {
    RecordingRoot root;
    // Without interstitial support the play button sends the message at once.
    root.supported = false;
    start<HomeStep>("TitleScene");
    EXPECT_FALSE(waiting()); // the title is still running
    tick(5);
    EXPECT_FALSE(sceneClip()->isPlaying());
    ASSERT_TRUE(waiting());
    tap("stepMC.btnPlay");
    EXPECT_EQ(messages, std::vector<std::string>{"NEXT_GAME=1"});
    EXPECT_EQ(root.interstitials, 0);

    root.supported = true;
    messages.clear();
    stage->removeChildren();
    start<HomeStep>("TitleScene");
    tick(5);
    tap("stepMC.btnPlay");
    tap("stepMC.btnPlay"); // a second press while the ad is up starts nothing more
    EXPECT_EQ(root.interstitials, 1);
    EXPECT_TRUE(root.preloader);
    EXPECT_EQ(root.sound, std::vector<bool>{false});
    EXPECT_TRUE(messages.empty());
    // A failed load ends the wait as well, so the game goes on without the ad. The preloader is
    // taken down and the sound, off since the press, comes on again.
    root.dispatchEvent(framework::AdService::FAILED_LOAD);
    EXPECT_EQ(messages, std::vector<std::string>{"NEXT_GAME=1"});
    EXPECT_FALSE(root.preloader);
    EXPECT_EQ(root.sound, (std::vector<bool>{false, true}));
    // The listener for the other way an ad can end has to go too, or a later event could send the
    // player on a second time.
    EXPECT_FALSE(root.hasEventListener(framework::AdService::SCREEN_DISMISSED));
}

TEST_F(StepsTest, ACookingSceneWithoutItsSecondLabelStillEndsOnce) {
    start<GameStep8>("FreezerScene");
    tick(3);
    EXPECT_EQ(sceneClip()->currentFrame(), 3);
    auto g = waiting();
    ASSERT_TRUE(g);
    ASSERT_EQ(g->kind, framework::Gesture::Kind::Drag);
    stage->pointerDown(g->points[0]);
    // Moves from the start of the drag to its target in five equal parts, the last of which lands
    // on the target before the release.
    for (int i = 1; i <= 5; ++i) {
        stage->pointerMove({g->points[0].x + (g->points[1].x - g->points[0].x) * i / 5,
                            g->points[0].y + (g->points[1].y - g->points[0].y) * i / 5});
    }
    stage->pointerUp(g->points[1]);
    tick(10);
    EXPECT_EQ(messages, std::vector<std::string>{"MENU_CHANGE"});
    EXPECT_EQ(log.count("'step2'"), 1) << log.all(); // the missing label is logged
}

TEST_F(StepsTest, ACutAtItsLabelWaitsForTheToolAndPlaysTheSceneOn) {
    start<GameStep4>("SpongeScene");
    tick(3);
    ASSERT_EQ(sceneClip()->currentFrame(), 3);
    EXPECT_FALSE(sceneClip()->isPlaying());
    EXPECT_EQ(stage->following(), nullptr); // the knife waits for the child's touch
    std::optional<framework::Gesture> cut;
    // The waiting helper looks only at GestureProbe objects, but here the tool itself offers the
    // gesture, so the search is for any GestureSource. The first one with a gesture is used.
    stage->forEachDescendant([&cut](reel::DisplayObject& o) {
        if (auto* tool = dynamic_cast<framework::GestureSource*>(&o)) {
            if (auto g = tool->gesture(); g && !cut) {
                cut = g;
            }
        }
    });
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->kind, framework::Gesture::Kind::Trace);
    stage->pointerDown(cut->points.front());
    EXPECT_EQ(stage->following(), clip(*main, "stepMC.knif")); // then follows the pointer
    // Passes through every point of the trace in order, as the cut is made by following its line
    // and not by the release alone.
    for (const auto& p : cut->points) {
        stage->pointerMove(p);
    }
    stage->pointerUp(cut->points.back());
    EXPECT_TRUE(sceneClip()->isPlaying());
    tick(6);
    EXPECT_EQ(messages, std::vector<std::string>{"MENU_CHANGE"});
}

TEST_F(StepsTest, ScenesWithoutWhatTheirStepExpectsAreLoggedNotFatal) {
    // BareScene supplies a stepMC without the parts the steps look for, and the empty name
    // supplies no stepMC at all. The counts of 1 show that each lack is reported once and not
    // again on later ticks.
    start<HomeStep>("BareScene");
    tick(3);
    start<GameStep6>("BareScene");
    start<GameStep9>("BareScene");
    start<GameStep7>("BareScene");
    start<EndStep>("");
    start<GameStep8>("");
    tick(5);
    EXPECT_EQ(log.count("the title scene has no btnPlay"), 1);
    EXPECT_EQ(log.count("[GameStep9] the scene has no leftMC"), 1);
    EXPECT_EQ(log.count("[GameStep8] the main scene clip has no stepMC"), 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(StepsTest, SavingTheEndScreenWritesTheStageWithoutItsButtons) {
    dir = fs::temp_directory_path() / ("frosty-endstep-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    platform::ServicesConfig config;
    config.dataDir = dir / "data";
    config.headless = true;
    config.saveDir = dir / "saved";
    // The end step is given no services: it finds the ones that exist, so they are made before the
    // button is tapped.
    services = std::make_unique<platform::Services>(std::move(config), clock);
    auto& end = start<EndStep>("EndScene");
    tap("btn_save");
    // The tap only begins the save. Its result arrives through poll, so this waits up to 500
    // rounds of 5 ms for the step to count it.
    for (int i = 0; i < 500 && end.saves() == 0; ++i) {
        services->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(end.saves(), 1);
    EXPECT_TRUE(clip(*main, "btn_save")->visible()); // shown again after the capture
    std::ifstream in(dir / "saved" / "traceImg.jpg", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto picture = reel::Image::decode(bytes.str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 1280);
    EXPECT_EQ(picture->height(), 768);
    // The save button's place shows the background (transparent stage: near white or black),
    // not the button's blue.
    std::uint32_t at = picture->pixel(1030, 720);
    // Red sits in bits 16 to 23 and blue in the lowest 8. White fails the test for low red and
    // black the test for high blue, so neither background is taken for the button.
    int blue = static_cast<int>(at & 0xFF), red = static_cast<int>((at >> 16) & 0xFF);
    EXPECT_FALSE(blue > 150 && red < 150) << std::hex << at;
    EXPECT_FALSE(waiting()); // saved once; the replay button is the way on
}

} // namespace
} // namespace steps

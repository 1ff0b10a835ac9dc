#include "GameFixture.h"
#include "reel/TextField.h"

namespace shell::test {
namespace {

TEST_F(GameFixture, PreloaderRunsOutThenTheFirstPollStartsStepZero) {
    GameMain* root = startRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(GameMain::instance(), root);
    // The first choices exist before any frame, every one of them.
    const std::pair<const char*, int> initial[] = {
        {"par0", 3},    {"par1", 3},    {"par2", 3},    {"par3", 2},    {"par4", 4},
        {"par5", 3},    {"par6", 3},    {"par7", 2},    {"par8", 3},    {"dress1_", 1},
        {"dress2_", 1}, {"dress3_", 1}, {"dress4_", 1}, {"dress5_", 1},
    };
    for (const auto& [key, value] : initial) {
        EXPECT_EQ(steps::DataVo::get(key), value) << key;
    }
    tick(149);
    EXPECT_EQ(root->currentFrame(), 1);
    auto percent = root->bar_content()->childAs<reel::TextField>("Loader_txt");
    ASSERT_TRUE(percent);
    EXPECT_EQ(percent->text(), "99%");
    tick(1); // the 150th tick brings the bar to 100% and starts the one-second poll
    EXPECT_TRUE(logged("progress complete after 150 ticks"));
    EXPECT_EQ(root->interstitialSkip, 1); // the 5-second timer fired at 5000 ms
    tick(29);
    EXPECT_EQ(root->currentFrame(), 1);
    tick(2); // the poll at 6000 ms plays on; the next tick reaches startFrame
    EXPECT_EQ(root->currentFrame(), 2);
    EXPECT_TRUE(logged("根据ID返回当前类  0"));
    EXPECT_EQ(root->currentStep, 0);
    EXPECT_EQ(root->stepController()->currentClass(), "HomeStep");
    EXPECT_FALSE(root->preloaderActive);
}

TEST_F(GameFixture, ThePanelTextsLiveOnBothFrames) {
    // The root puts its texts in while the panel is still on frame 1, then shows frame 2.
    auto panel = library.create("PreloaderPanel");
    auto clip = std::dynamic_pointer_cast<reel::Clip>(panel);
    ASSERT_TRUE(clip);
    stage->addChild(panel);
    clip->gotoAndStop(1);
    auto loading = clip->childAs<reel::TextField>("loading");
    auto wait = clip->childAs<reel::TextField>("wait");
    ASSERT_TRUE(loading && wait);
    EXPECT_FALSE(wait->visible()); // frame 1 shows the bar
    loading->setText("LADEN");
    wait->setText("Bitte warten");
    clip->gotoAndStop(2);
    EXPECT_EQ(clip->childAs<reel::TextField>("loading"), loading);
    EXPECT_EQ(clip->childAs<reel::TextField>("wait"), wait);
    EXPECT_EQ(wait->text(), "Bitte warten");
    EXPECT_TRUE(wait->visible());
    EXPECT_TRUE(loading->visible());
    EXPECT_FALSE(clip->childByName("loadbar"));
    clip->gotoAndStop(1);
    EXPECT_EQ(loading->text(), "LADEN");
    EXPECT_FALSE(wait->visible());
}

TEST_F(GameFixture, PollWaitsForTheFiveSecondTimer) {
    GameMain* root = startRoot();
    tick(2);
    root->framerate = 10; // a short bar of 50 ticks: done before 2 s
    tick(60);
    EXPECT_TRUE(logged("progress complete"));
    EXPECT_EQ(root->interstitialSkip, 0);
    tick(60); // about 4 s: the polls so far found the timer not yet fired
    EXPECT_EQ(root->currentFrame(), 1);
    tick(60); // the timer fired at 5 s; the next poll plays on
    EXPECT_EQ(root->interstitialSkip, 1);
    EXPECT_EQ(root->currentFrame(), 2);
}

struct FakeLeave : LeaveState {
    bool resume = false, background = false;
    bool resumeOn() const override { return resume; }
    bool backgroundMode() const override { return background; }
};

TEST_F(GameFixture, StartWaitsForTheResumePanelAndTheForeground) {
    GameMain* root = startRoot();
    FakeLeave leave;
    root->leaveui = &leave;
    leave.background = true;
    tick(200); // bar and timer done, but the application is in the background
    EXPECT_EQ(root->currentFrame(), 1);
    leave.background = false;
    leave.resume = true; // back, with the resume panel open
    tick(60);
    EXPECT_EQ(root->currentFrame(), 1);
    leave.resume = false; // the player closed it: the next poll starts the game
    tick(31);
    EXPECT_EQ(root->currentFrame(), 2);
    root->leaveui = nullptr;
}

TEST_F(GameFixture, TheGameDoesNotStartWhileTheAppIsInTheBackground) {
    GameMain* root = startRoot();
    ASSERT_NE(root->leaveui, nullptr); // the stand-in until the dialog exists
    tick(9);
    stage->lifecycle(reel::Event::DEACTIVATE);
    tick(300); // bar and timer long done
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_FALSE(logged("starting the game"));
    stage->lifecycle(reel::Event::ACTIVATE);
    tick(31); // the next poll starts it
    EXPECT_EQ(root->currentFrame(), 2);
    EXPECT_TRUE(logged("starting the game"));
}

TEST_F(GameFixture, ActivateSoundFalseStopsTheEffectsToo) {
    GameMain* root = startRoot();
    tick(200);
    ASSERT_EQ(root->currentFrame(), 2);
    auto& music = steps::MusicController::getInstance();
    music.play("freeze"); // endless
    auto effect = music.getActiveChannel("freeze");
    ASSERT_TRUE(services->mixer().isPlaying(effect));
    root->activateSound(false);
    EXPECT_FALSE(services->mixer().isPlaying(effect));
    EXPECT_FALSE(music.backgroundChannel());
    EXPECT_TRUE(music.isActive("freeze")); // the registry is not told
}

TEST_F(GameFixture, ActivateSoundDoesNothingOnThePreloaderFrame) {
    GameMain* root = startRoot();
    auto& music = steps::MusicController::getInstance();
    tick(3);
    root->activateSound(false);
    EXPECT_TRUE(music.isRunning());
    tick(200); // into the game; the sound switch started the music
    ASSERT_EQ(root->currentFrame(), 2);
    EXPECT_TRUE(services->mixer().isPlaying(music.backgroundChannel()));
    root->activateSound(false);
    EXPECT_FALSE(music.isRunning());
    EXPECT_FALSE(music.backgroundChannel());
    root->activateSound(true); // the switch shows sound on: back on
    EXPECT_TRUE(music.isRunning());
    EXPECT_TRUE(services->mixer().isPlaying(music.backgroundChannel()));
}

TEST_F(GameFixture, SoundToggleSwitchesTheController) {
    GameMain* root = startRoot();
    tick(200);
    auto toggle = root->main()->childAs<reel::Clip>("btnSound");
    ASSERT_TRUE(toggle);
    auto& music = steps::MusicController::getInstance();
    reel::Point at = toggle->localToGlobal({0, 0});
    tap(at.x, at.y);
    EXPECT_EQ(toggle->currentFrame(), 2);
    EXPECT_FALSE(music.isRunning());
    EXPECT_EQ(root->stepController()->currentIndex(), 0); // the scene below did not get the tap
    root->activateSound(true);                            // the switch shows off: nothing changes
    EXPECT_FALSE(music.isRunning());
    tap(at.x, at.y);
    EXPECT_TRUE(music.isRunning());
}

TEST_F(GameFixture, NextGameWalksTheTableAndNextGameZeroComesHome) {
    GameMain* root = startRoot();
    tick(200);
    std::vector<std::string> classes;
    for (int i = 0; i < 32; ++i) {
        classes.push_back(root->stepController()->currentClass());
        EXPECT_EQ(root->main()->currentFrame(), i + 1);
        framework::MessageBus::instance().send(framework::Message::NEXT_GAME);
        tick();
    }
    EXPECT_EQ(root->stepController()->currentIndex(), 0); // round to the home step
    EXPECT_EQ(classes[0], "HomeStep");
    EXPECT_EQ(classes[1], "GameStep1");
    EXPECT_EQ(classes[2], "GameStep_null");
    EXPECT_EQ(classes[20], "GameStep_null");
    EXPECT_EQ(classes[21], "GameStep0");
    EXPECT_EQ(classes[22], "GameStep1");
    EXPECT_EQ(classes[30], "GameStep9");
    EXPECT_EQ(classes[31], "EndStep");
    for (int step : {5, 17, 31}) {
        framework::MessageBus::instance().send(framework::Message::NEXT_GAME, step);
        framework::MessageBus::instance().send(framework::Message::NEXT_GAME, 0);
        EXPECT_EQ(root->stepController()->currentIndex(), 0) << step;
    }
}

TEST_F(GameFixture, MidLoadingForwardsAtOnceWithoutAClip) {
    startRoot();
    int got = -1;
    framework::MessageBus::instance().subscribe(
        "AFTER", reel::Listener([&](reel::Event& e) {
            got = static_cast<framework::Message&>(e).intData().value_or(-2);
        }));
    framework::MessageBus::instance().send(framework::Message::MID_LOADING, 7, "t", "AFTER");
    EXPECT_EQ(got, 7);
}

TEST_F(GameFixture, RandomNumberCoversItsRangeEvenly) {
    GameMain* root = startRoot();
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        int n = root->randomNumber(2, 4);
        ASSERT_GE(n, 2);
        ASSERT_LE(n, 4);
        ++counts[n - 2];
    }
    for (int c : counts) {
        EXPECT_GT(c, 850);
    }
}

} // namespace
} // namespace shell::test

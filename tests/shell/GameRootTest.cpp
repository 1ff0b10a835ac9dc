/*
 * Starts the game's root on a test stage and checks what the rest of the game reaches through it:
 * the global instance, the text, promotion and ad services, and the main scene's frames.
 * startRoot() comes before a test touches a service, because the global instance exists just while
 * the root is on the stage. Messages go out through the shared bus, and results are read back from
 * the captured log, from listeners or from current frames. Anything that depends on time moves
 * forward through tick().
 */
#include "framework/GameRoot.h"

#include "GameFixture.h"
#include "framework/AdService.h"
#include "framework/PromotionService.h"
#include "framework/TextService.h"
#include "reel/TextField.h"

#include <fstream>
#include <sstream>

namespace shell::test {
namespace {

TEST_F(GameFixture, TheRootIsTheGameRootWhileOnTheStage) {
    EXPECT_EQ(framework::GameRoot::instance(), nullptr);
    GameMain* root = startRoot();
    ASSERT_EQ(framework::GameRoot::instance(), root);
    // The static call is compared with its own earlier value, so the check holds whatever count
    // the root starts with.
    int before = GameMain::callNext();
    ++root->pressCount();
    EXPECT_EQ(GameMain::callNext(), before + 1);
    root->setPreloaderActive(true);
    EXPECT_TRUE(root->preloaderActive);
    stage->removeChildren();
    EXPECT_EQ(framework::GameRoot::instance(), nullptr);
}

TEST_F(GameFixture, RootTextsAreTheGameTextServiceWithItsCaseModes) {
    GameMain* root = startRoot();
    auto& texts = root->text();
    struct Case {
        const char* key;
        const char* mode;
        const char* shown;
    };
    // One key in several modes shows that the mode works on the looked-up text, not on the key. An
    // unknown key comes back between exclamation marks, so it stands out on screen.
    for (const Case& c : {Case{"IDS_TR_PLAY", "caseUp", "PLAY"},
                          Case{"IDS_TR_RESUME_THE_GAME", "caseNo", "Resume the game"},
                          Case{"IDS_TR_RESUME_THE_GAME", "caseUpFirstAll", "Resume The Game"},
                          Case{"IDS_TR_RESUME_THE_GAME", "caseLow", "resume the game"},
                          Case{"IDS_TR_RESUME_THE_GAME", "caseUpFirst", "Resume the game"},
                          Case{"IDS_TR_NOT_A_KEY", "caseUp", "!!!IDS_TR_NOT_A_KEY!!!"}}) {
        // A new field for each case, so text left by the previous mode cannot satisfy the check.
        reel::TextField field;
        texts.locText(field, c.key, 1, true, c.mode);
        EXPECT_EQ(field.text(), c.shown) << c.key << " " << c.mode;
    }
}

TEST_F(GameFixture, StandInPromotionOnlyLogs) {
    GameMain* root = startRoot();
    root->promotion().showHouseInterstitial();
    framework::MessageBus::instance().send(framework::Message::MORE_GAME);
    EXPECT_TRUE(logged("[Tessaro] house interstitial requested"));
    EXPECT_TRUE(logged("[Tessaro] more-games wall requested"));
    EXPECT_TRUE(logged("more game handler...."));
}

TEST_F(GameFixture, StandInAdsAreUnsupportedUnlessTestAdsCloseThemselves) {
    GameMain* root = startRoot();
    EXPECT_FALSE(root->ads().isSupported());
    // Whole lists are compared below, so an extra event fails the test as surely as a missing one.
    std::vector<std::string> events;
    auto record = [&](reel::Event& e) { events.push_back(e.type()); };
    reel::Listener dismissed(record), failed(record);
    root->ads().addEventListener(framework::AdService::SCREEN_DISMISSED, dismissed);
    root->ads().addEventListener(framework::AdService::FAILED_LOAD, failed);
    root->ads().showInterstitialAd(true); // asked anyway: reported as failed at once
    EXPECT_EQ(events, std::vector<std::string>{"FAILED_LOAD"});

    struct Case {
        bool fill;
        const char* ending;
    };
    for (const Case& c : {Case{true, "SCREEN_DISMISSED"}, Case{false, "FAILED_LOAD"}}) {
        // The services are restarted under a live root: listeners added before the restart are
        // still expected to report the endings.
        restartServices([&](platform::ServicesConfig& config) {
            config.ads.autoCloseMs = 500;
            config.ads.latencyMs = 100;
            config.ads.fill = c.fill;
        });
        ASSERT_TRUE(root->ads().isSupported());
        // Drops what the earlier request or case recorded; without this the one-element comparison
        // would fail.
        events.clear();
        int ends = 0;
        root->ads().whenInterstitialEnds([&] { ++ends; });
        root->ads().showInterstitialAd(true);
        // The tick counts go with the delays set above. A longer latencyMs or autoCloseMs needs
        // more ticks, or the checks come too early.
        tick(5); // answered after 100 ms: shown, or failed
        EXPECT_EQ(services->simulatedAds().showing().has_value(), c.fill);
        tick(20); // a shown ad closes by itself after 500 ms
        EXPECT_EQ(events, std::vector<std::string>{c.ending}) << c.ending;
        EXPECT_EQ(ends, 1);
    }
}

} // namespace
} // namespace shell::test

namespace shell::test {
namespace {

TEST_F(GameFixture, TheMainSceneCountsPlaysAndAsksForAHouseInterstitialAtFrameEleven) {
    GameMain* root = startRoot();
    tick(200);
    ASSERT_EQ(root->main()->currentFrame(), 1);
    EXPECT_EQ(root->countPlay, 1);
    auto& bus = framework::MessageBus::instance();
    // The number sent counts from zero and frames count from one, so 10 shows frame 11 and the
    // later 0 shows frame 1.
    bus.send(framework::Message::NEXT_GAME, 10);
    EXPECT_EQ(root->main()->currentFrame(), 11);
    EXPECT_TRUE(logged("showInterstitialAds"));
    EXPECT_TRUE(logged("[Tessaro] house interstitial requested"));
    bus.send(framework::Message::NEXT_GAME, 0);
    EXPECT_EQ(root->countPlay, 2); // each time frame 1 is shown, without ads or a rating prompt
}

TEST_F(GameFixture, ButtonLabelsAndPanelsWriteTheirKeyThroughTheRoot) {
    // The label finds the text service through the root, so the root has to be on the stage before
    // the label is added.
    startRoot();
    std::ifstream in(sourceDir() + "/tests/shell/fixtures/scenes.json");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(reel::LibraryLoader::loadText(library, "scenes.json", text.str()).ok());
    auto label = library.create("Labelled");
    stage->addChild(label);
    // No tick has passed yet: the text must be there as soon as the label is on the stage.
    EXPECT_EQ(label->childAs<reel::TextField>("txt")->text(), "PLAY");
    tick(3);
    EXPECT_EQ(label->currentFrame(), 1);
}

} // namespace
} // namespace shell::test

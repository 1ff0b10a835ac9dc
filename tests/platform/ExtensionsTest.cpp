#include "TempDir.h"
#include "platform/DirRecordStore.h"
#include "platform/LoggingUrlOpener.h"
#include "platform/ManualClock.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/SimulatedAdvertisingId.h"
#include "platform/SimulatedAppRater.h"
#include "platform/SimulatedPromotionPlugin.h"
#include "platform/StableId.h"
#include "support/LogCapture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using platform::AdEvent;
using platform::AdKind;
using platform::SimulatedAdNetwork;
using Type = AdEvent::Type;

namespace {

struct AdLog {
    std::vector<AdEvent> events;
    explicit AdLog(SimulatedAdNetwork& ads) {
        ads.events.add([this](const AdEvent& e) { events.push_back(e); });
    }
    std::vector<Type> types() const {
        std::vector<Type> out;
        for (const auto& e : events) {
            out.push_back(e.type);
        }
        return out;
    }
};

} // namespace

TEST(AdNetwork, InterstitialLoadsAfterTheLatencyShowsAndClosesThroughEvents) {
    platform::ManualClock clock;
    platform::SimulatedAdConfig config;
    config.latencyMs = 500;
    SimulatedAdNetwork ads(clock, config);
    AdLog log(ads);
    ASSERT_TRUE(ads.isSupported());
    EXPECT_FALSE(ads.loadInterstitial({})) << "a load before initialisation fails at once";
    ASSERT_TRUE(ads.initialise(""));
    ASSERT_TRUE(ads.createInterstitial("unit"));
    platform::AdRequest request{"T", false, true, {"device-a"}};
    ASSERT_TRUE(ads.loadInterstitial(request));
    EXPECT_EQ(ads.lastRequest()->maxContentRating, "T");
    EXPECT_TRUE(ads.lastRequest()->underAgeOfConsent);

    clock.advance(499);
    ads.poll();
    EXPECT_FALSE(ads.isInterstitialLoaded());
    EXPECT_FALSE(ads.showInterstitial());
    clock.advance(1);
    ads.poll();
    EXPECT_TRUE(ads.isInterstitialLoaded());
    EXPECT_EQ(log.types(), std::vector<Type>{Type::Loaded});

    ASSERT_TRUE(ads.showInterstitial());
    EXPECT_EQ(ads.showing(), AdKind::Interstitial);
    EXPECT_EQ(log.events.size(), 1u) << "events wait for poll()";
    ads.poll();
    EXPECT_TRUE(ads.clickThrough());
    EXPECT_TRUE(ads.close());
    EXPECT_FALSE(ads.close());
    ads.poll();
    EXPECT_EQ(log.types(),
              (std::vector<Type>{Type::Loaded, Type::Opened, Type::LeftApplication, Type::Closed}));
    EXPECT_FALSE(ads.isInterstitialLoaded()) << "a shown ad is used up";
    EXPECT_FALSE(ads.showing());
}

TEST(AdNetwork, NoFillUnsupportedAndAutoCloseConfigurations) {
    platform::ManualClock clock;
    {
        platform::SimulatedAdConfig config;
        config.fill = false;
        config.latencyMs = 100;
        SimulatedAdNetwork ads(clock, config);
        AdLog log(ads);
        ads.initialise("");
        ads.createInterstitial("unit");
        ads.loadInterstitial({});
        clock.advance(100);
        ads.poll();
        ASSERT_EQ(log.types(), std::vector<Type>{Type::Error});
        EXPECT_EQ(log.events[0].errorCode, platform::AdNetwork::kErrorNoFill);
    }
    {
        platform::SimulatedAdConfig config;
        config.supported = false;
        SimulatedAdNetwork ads(clock, config);
        EXPECT_FALSE(ads.isSupported());
        EXPECT_FALSE(ads.supportsInterstitials());
        EXPECT_FALSE(ads.initialise(""));
        EXPECT_FALSE(ads.createInterstitial("unit"));
    }
    {
        platform::SimulatedAdConfig config;
        config.latencyMs = 0;
        config.autoCloseMs = 3000;
        SimulatedAdNetwork ads(clock, config);
        AdLog log(ads);
        ads.initialise("");
        ads.createInterstitial("unit");
        ads.loadInterstitial({});
        ads.poll();
        ads.showInterstitial();
        clock.advance(2999);
        ads.poll();
        EXPECT_TRUE(ads.showing());
        clock.advance(1);
        ads.poll();
        EXPECT_FALSE(ads.showing());
        EXPECT_EQ(log.types(), (std::vector<Type>{Type::Loaded, Type::Opened, Type::Closed}));
    }
}

TEST(AdNetwork, RewardedEarnsOnlyWhenWatchedLongEnoughAndBannersHaveASize) {
    platform::ManualClock clock;
    platform::SimulatedAdConfig config;
    config.rewarded = true;
    config.banners = true;
    config.latencyMs = 0;
    config.rewardAfterMs = 5000;
    config.rewardAmount = 3;
    SimulatedAdNetwork ads(clock, config);
    AdLog log(ads);
    ads.initialise("");
    ASSERT_TRUE(ads.createRewarded("unit"));
    for (double watched : {1000.0, 5000.0}) {
        log.events.clear();
        ads.loadRewarded({});
        ads.poll();
        ASSERT_TRUE(ads.showRewarded());
        clock.advance(watched);
        ads.close();
        ads.poll();
        if (watched < 5000) {
            EXPECT_EQ(log.types(), (std::vector<Type>{Type::Loaded, Type::Opened,
                                                      Type::VideoStarted, Type::Closed}));
        } else {
            ASSERT_EQ(log.types(),
                      (std::vector<Type>{Type::Loaded, Type::Opened, Type::VideoStarted,
                                         Type::Rewarded, Type::Closed}));
            EXPECT_EQ(log.events[3].rewardAmount, 3);
        }
    }

    EXPECT_FALSE(ads.showBanner()) << "no banner yet";
    ASSERT_TRUE(ads.createBanner("unit"));
    EXPECT_EQ(ads.bannerSize().width, 0);
    ads.loadBanner({});
    ads.poll();
    EXPECT_TRUE(ads.setBannerAlignment(platform::AdNetwork::BannerAlign::Top));
    EXPECT_TRUE(ads.showBanner());
    EXPECT_TRUE(ads.bannerVisible());
    EXPECT_EQ(ads.bannerSize().height, 50);
    log.events.clear();
    EXPECT_TRUE(ads.tapBanner());
    ads.poll();
    EXPECT_EQ(log.types(), (std::vector<Type>{Type::Opened, Type::LeftApplication, Type::Closed}));
    EXPECT_EQ(log.events[0].kind, AdKind::Banner);
    EXPECT_TRUE(ads.destroyBanner());
    EXPECT_FALSE(ads.hideBanner());
}

TEST(AppRater, CountersPersistAndDecideTogetherWithTheAnswers) {
    TempDir dir;
    std::int64_t now = 1'700'000'000;
    auto clock = [&] { return now; };
    platform::LoggingUrlOpener opener;
    {
        platform::DirRecordStore records(dir.path());
        platform::SimulatedAppRater rater(records, opener, {}, clock);
        rater.setLaunchesUntilPrompt(2);
        rater.setEventsUntilPrompt(1);
        rater.setDaysUntilPrompt(-1);
        rater.countLaunch();
        rater.countEvent();
        EXPECT_FALSE(rater.conditionsMet()) << "one launch of two";
    }
    platform::DirRecordStore records(dir.path());
    platform::SimulatedAppRater rater(records, opener, {}, clock);
    rater.setLaunchesUntilPrompt(2);
    rater.setEventsUntilPrompt(1);
    rater.setDaysBeforeReminding(1);
    rater.countLaunch();
    EXPECT_EQ(rater.launches(), 2);
    EXPECT_TRUE(rater.conditionsMet());

    std::vector<platform::RaterEvent::Type> seen;
    rater.events.add([&](const platform::RaterEvent& e) { seen.push_back(e.type); });
    rater.setTexts({"Rate us", "Rate and/or Comment", "Rate Now", "Not Now", "Don't ask again"});
    rater.showDialog();
    EXPECT_TRUE(rater.dialogShowing());
    EXPECT_EQ(rater.texts().later, "Not Now");
    EXPECT_TRUE(rater.choose(platform::SimulatedAppRater::Choice::Later));
    EXPECT_FALSE(rater.conditionsMet()) << "asked to be reminded later";
    now += 86400;
    EXPECT_TRUE(rater.conditionsMet()) << "a day later";

    rater.showDialog();
    rater.choose(platform::SimulatedAppRater::Choice::Rate);
    rater.poll();
    using T = platform::RaterEvent::Type;
    EXPECT_EQ(seen,
              (std::vector<T>{T::DialogShown, T::LaterChosen, T::DialogShown, T::RateChosen}));
    EXPECT_FALSE(rater.conditionsMet()) << "rated";
    ASSERT_EQ(opener.opened().size(), 1u);
    EXPECT_EQ(opener.opened()[0],
              "https://play.google.com/store/apps/details?id=com.frostychef.game");

    rater.reset();
    EXPECT_EQ(rater.launches(), 0);
}

TEST(AppRater, DayConditionAutoPromptAndDamagedRecord) {
    TempDir dir;
    std::int64_t now = 1'700'000'000;
    platform::LoggingUrlOpener opener;
    std::filesystem::create_directories(dir.path() / "records");
    std::ofstream(dir.path() / "records/appRater.json")
        << R"({"launches":"many","events":null,"declined":"yes"})";
    platform::DirRecordStore records(dir.path());
    platform::SimulatedAppRater rater(records, opener, {}, [&] { return now; });
    EXPECT_EQ(rater.launches(), 0) << "a value of the wrong type reads as absent";
    rater.setLaunchesUntilPrompt(1);
    rater.setEventsUntilPrompt(0);
    rater.setDaysUntilPrompt(3);
    rater.setAutoPrompt(true);
    rater.countLaunch();
    EXPECT_FALSE(rater.dialogShowing()) << "three days have not passed";
    now += 3 * 86400;
    rater.countLaunch();
    EXPECT_TRUE(rater.dialogShowing()) << "the automatic prompt";
    rater.choose(platform::SimulatedAppRater::Choice::Never);
    now += 100 * 86400;
    EXPECT_FALSE(rater.conditionsMet());
}

TEST(AdvertisingId, StableAcrossRunsCompletesInPollAndCanBeUnsupported) {
    TempDir dir;
    platform::ManualClock clock;
    std::string first;
    {
        platform::SimulatedAdvertisingId adId(clock, dir.path(), {true, true, 100, false});
        std::optional<platform::AdvertisingIdResult> got;
        ASSERT_TRUE(adId.request([&](const auto& r) { got = r; }));
        adId.poll();
        EXPECT_FALSE(got);
        clock.advance(100);
        adId.poll();
        ASSERT_TRUE(got);
        EXPECT_TRUE(platform::StableId::isValid(got->id)) << got->id;
        EXPECT_TRUE(got->limitAdTracking);
        first = got->id;
    }
    platform::SimulatedAdvertisingId again(clock, dir.path(), {});
    std::optional<platform::AdvertisingIdResult> got;
    again.request([&](const auto& r) { got = r; });
    clock.advance(100);
    again.poll();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->id, first);

    // A damaged file gets a fresh identifier.
    std::ofstream(dir.path() / "advertising-id") << "garbage";
    platform::SimulatedAdvertisingId fresh(clock, dir.path(), {});
    fresh.initialise();
    got.reset();
    fresh.request([&](const auto& r) { got = r; });
    clock.advance(100);
    fresh.poll();
    EXPECT_NE(got->id, first);
    EXPECT_TRUE(platform::StableId::isValid(got->id));

    platform::SimulatedAdvertisingId unsupported(clock, dir.path(), {false, false, 0, false});
    EXPECT_FALSE(unsupported.isSupported());
    EXPECT_FALSE(unsupported.request([](const auto&) { FAIL(); }));
    platform::SimulatedAdvertisingId hangs(clock, dir.path(), {true, false, 0, true});
    bool called = false;
    hangs.request([&](const auto&) { called = true; });
    clock.advance(1e6);
    hangs.poll();
    EXPECT_FALSE(called);
}

TEST(PromotionPlugin, CallsByNameAndStatusMessages) {
    TempDir dir;
    using P = platform::PromotionPlugin;
    platform::SimulatedPromotionPlugin plugin(dir.path());
    EXPECT_FALSE(plugin.call(P::kVersion, {}).ok) << "closed context";
    ASSERT_TRUE(plugin.open());

    EXPECT_EQ(std::get<bool>(plugin.call(P::kIsSupported, {}).value), true);
    EXPECT_EQ(std::get<std::string>(plugin.call(P::kVersion, {}).value), "1.0.0");
    EXPECT_EQ(std::get<std::string>(plugin.call(P::kImplementation, {}).value), "desktop");
    auto id = std::get<std::string>(plugin.call(P::kDeviceUniqueId, {"vendor"}).value);
    EXPECT_EQ(std::get<std::string>(plugin.call(P::kDeviceUniqueId, {"vendor"}).value), id);
    platform::SimulatedPromotionPlugin sameMachine(dir.path());
    sameMachine.open();
    EXPECT_EQ(std::get<std::string>(sameMachine.call(P::kDeviceUniqueId, {"vendor"}).value), id);
    EXPECT_FALSE(plugin.call(P::kDeviceUniqueId, {"advertising"}).ok);
    EXPECT_FALSE(plugin.call("selfDestruct", {}).ok);

    std::vector<platform::PluginStatus> seen;
    plugin.status.add([&](const platform::PluginStatus& s) { seen.push_back(s); });
    plugin.removePackage("com.example.before");
    plugin.call(P::kAddEventListener, {P::kStatusPackageRemoved});
    plugin.removePackage("com.example.after");
    plugin.reportError("boom");
    EXPECT_TRUE(seen.empty());
    plugin.poll();
    ASSERT_EQ(seen.size(), 2u) << "removals before the listener call are not reported";
    EXPECT_EQ(seen[0].code, P::kStatusPackageRemoved);
    EXPECT_EQ(nlohmann::json::parse(seen[0].level)["packageName"], "com.example.after");
    EXPECT_EQ(seen[1].code, P::kStatusError);
    EXPECT_EQ(seen[1].level, "boom");

    platform::SimulatedPromotionPlugin broken(dir.path(), {false, true, false, "1", "x"});
    EXPECT_FALSE(broken.open());
    EXPECT_FALSE(broken.isOpen());
    platform::SimulatedPromotionPlugin failing(dir.path(), {true, true, true, "1", "x"});
    failing.open();
    EXPECT_FALSE(failing.call(P::kVersion, {}).ok);
}

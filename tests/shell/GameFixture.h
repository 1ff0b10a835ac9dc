/*
 * Gives each test a whole game that runs without a window and in virtual time. SetUp builds the
 * services, clears the process-wide singletons and loads the clip library; a test then usually
 * calls startRoot and moves time on with tick. Nothing advances by itself: clock, services and
 * stage move only when a test ticks them. TearDown takes things apart while the services still
 * exist and deletes the data folder last.
 */
#pragma once

#include "ads/AdId.h"
#include "framework/MessageBus.h"
#include "framework/SoundPort.h"
#include "platform/ManualClock.h"
#include "platform/Services.h"
#include "privacy/PrivacyPolicy.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/Stage.h"
#include "shell/BootUp.h"
#include "shell/GameMain.h"
#include "shell/ShellClasses.h"
#include "steps/DataVo.h"
#include "steps/MusicController.h"
#include "support/LogCapture.h"
#include "support/SourceDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace shell::test {

// The shipped clip library and sounds on a headless stage with headless services, a virtual
// clock, and the log captured.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run in parallel out of each other's data.
        dataDir = std::filesystem::temp_directory_path() /
                  ("frosty-shell-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        platform::ServicesConfig config;
        config.dataDir = dataDir;
        config.soundFolder = sourceDir() + "/assets/sounds";
        config.langFolder = sourceDir() + "/assets/lang";
        config.headless = true;
        config.advertisingId.latencyMs = 0;
        services = std::make_unique<platform::Services>(std::move(config), clock);
        resetConsent();
        // The sound port is handed a plain pointer to the controller, so the reset comes before
        // the install here, and after the port is cleared in TearDown.
        steps::MusicController::reset();
        framework::SoundPort::install(&steps::MusicController::getInstance());
        steps::DataVo::reset();
        ShellClasses::registerAll(registry);
        library.setRegistry(&registry);
        auto r = reel::LibraryLoader::loadDirectory(library, sourceDir() + "/assets/library",
                                                    sourceDir() + "/assets/art");
        ASSERT_TRUE(r.ok()) << r.errors.front();
    }
    void TearDown() override {
        // The clips leave the stage first, while the sound port, message bus and services they may
        // use are still in place.
        stage->removeChildren();
        resetConsent();
        framework::SoundPort::install(nullptr);
        steps::MusicController::reset();
        framework::MessageBus::instance().reset();
        services.reset();
        std::filesystem::remove_all(dataDir);
    }

    // This state is static and outlives the fixture object, so it is cleared both before and after
    // a test.
    static void resetConsent() {
        BootUp::reset();
        privacy::PrivacyPolicy::reset();
        ads::AdId::reset();
    }
    // A player who answered the consent popups in an earlier run: the consent boot settles on
    // the first tick, without a popup or a request.
    void seedReturningUser() {
        auto& record = services->records().record("pubEU");
        record.set("level", {{"int_agree", 1},
                             {"int_iba", 1},
                             {"int_callback", 0},
                             {"int_coppa", 0},
                             {"int_btn_consent", 0}});
        record.set("defaultSettingsData",
                   "btnMainConsent.scaleX:'0', onStart:' int_agree=1; goto=game;'");
    }
    // The root on the stage, with consent settled by its first tick (a returning player).
    GameMain* startRoot() {
        // The saved answers must be in the records before the root's first tick, when the consent
        // boot settles.
        seedReturningUser();
        auto root = library.create("GameMain");
        stage->addChild(root);
        tick(1);
        return dynamic_cast<GameMain*>(root.get());
    }
    // The services again, with a changed configuration (the simulated ad network, say).
    template <typename Change> void restartServices(Change change) {
        platform::ServicesConfig config = services->config();
        change(config);
        // The old services are destroyed before the new ones are built, so two sets never share
        // the data folder. Pointers taken from the old ones are invalid afterwards.
        services.reset();
        services = std::make_unique<platform::Services>(std::move(config), clock);
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++ticks;
            // The time is computed from the total tick count, so rounding does not add up over a
            // long run. The clock moves first, so services and stage see the same moment; 150
            // ticks make 5000 ms.
            clock.set(ticks * reel::Stage::kTickMs);
            services->poll();
            stage->tick(clock.nowMs());
        }
    }
    bool logged(const std::string& part) const { return log.count(part) > 0; }
    void tap(double x, double y) {
        stage->pointerDown({x, y});
        stage->pointerUp({x, y});
    }

    // Members are destroyed in reverse order, so the clock outlives the services that were given
    // it, and the stage goes before the library and registry.
    platform::ManualClock clock;
    std::filesystem::path dataDir;
    std::unique_ptr<platform::Services> services;
    reel::ClassRegistry registry;
    reel::Library library;
    std::shared_ptr<reel::Stage> stage = std::make_shared<reel::Stage>();
    LogCapture log;
    long ticks = 0;
};

} // namespace shell::test

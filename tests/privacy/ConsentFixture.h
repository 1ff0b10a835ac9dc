/*
 * Runs the game in-process for consent tests, on real assets but with headless services and a
 * hand-driven clock. SetUp() loads the library once per test; makeServices() and endRun() open and
 * close a run, and restart() chains them over an unchanged dataDir, so what the next run knows
 * must have come through storage. tick() moves the clock, polls the services and then ticks the
 * stage, in that order. CtrlFixture does without GameMain: it puts a bare CtrlEU on the stage and
 * counts how often its flow ends.
 */
#pragma once

#include "ads/AdId.h"
#include "framework/MessageBus.h"
#include "framework/SoundPort.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/Services.h"
#include "privacy/CtrlEU.h"
#include "privacy/PrivacyPolicy.h"
#include "privacy/elements/PubPicBase.h"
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

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace privacy::test {

// A name with no file behind it gives an empty string rather than an error.
inline std::string readDescription(const std::string& name) {
    std::ifstream in(sourceDir() + "/tests/privacy/descriptions/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The debug log's lines while alive.
using LogLines = ::LogCapture;

// The shipped clip library on a headless stage with headless services on a virtual clock.
// A "start" is one run of the game: restart() drops the run's services and singletons and
// starts again on the same device storage, as the next launch of the app would.
class ConsentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes that run side by side out of each
        // other's storage.
        dataDir = std::filesystem::temp_directory_path() /
                  ("frosty-consent-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Records left behind under the same name would make a first start look like a returning
        // player's.
        std::filesystem::remove_all(dataDir);
        registry = std::make_unique<reel::ClassRegistry>();
        shell::ShellClasses::registerAll(*registry);
        library = std::make_unique<reel::Library>(registry.get());
        auto r = reel::LibraryLoader::loadDirectory(*library, sourceDir() + "/assets/library",
                                                    sourceDir() + "/assets/art");
        // A failure here ends SetUp() and skips the test body, but TearDown() still runs, so it
        // has to cope with services that were not made.
        ASSERT_TRUE(r.ok()) << r.errors.front();
        elements::PubPicBase::INS().setLibrary(library.get());
        makeServices();
    }
    void TearDown() override {
        endRun();
        services.reset();
        // The library is destroyed with the fixture, after this method, so the singleton must let
        // go of its raw pointer now.
        elements::PubPicBase::INS().setLibrary(nullptr);
        std::filesystem::remove_all(dataDir);
    }

    // Reads adId, screenW and screenH when called. A test that changes them has to call restart()
    // or makeServices() again before the change counts.
    void makeServices() {
        platform::ServicesConfig config;
        config.dataDir = dataDir;
        config.langFolder = sourceDir() + "/assets/lang";
        config.headless = true;
        config.advertisingId = adId;
        config.device.screenWidth = screenW;
        config.device.screenHeight = screenH;
        // Both timeouts lie below tickUntil()'s default of 5000 ms, so a request that gets no
        // answer fails within one wait.
        config.http.connectTimeoutMs = 2000;
        config.http.totalTimeoutMs = 4000;
        services = std::make_unique<platform::Services>(std::move(config), clock);
        // Reset comes before install, so the port gets the address of the new controller and not
        // of the one just dropped.
        steps::MusicController::reset();
        framework::SoundPort::install(&steps::MusicController::getInstance());
        steps::DataVo::reset();
    }
    void endRun() {
        // The stage is emptied while the singletons and services still exist, because display
        // objects may use them on their way out.
        stage->removeChildren();
        shell::BootUp::reset();
        PrivacyPolicy::reset();
        ads::AdId::reset();
        framework::SoundPort::install(nullptr);
        steps::MusicController::reset();
        framework::MessageBus::instance().reset();
    }
    // The next launch: same storage, everything else new.
    void restart() {
        endRun();
        services.reset(); // writes the records out
        stage = std::make_shared<reel::Stage>();
        makeServices();
    }

    shell::GameMain* startGame(const std::string& server) {
        // The address has to be in place before GameMain exists, since the boot asks that server.
        PrivacyPolicy::INS().serverAddress = server;
        auto root = library->create("GameMain");
        stage->addChild(root);
        // The stage owns the object. The pointer is dead after endRun() or restart(), and null if
        // the library made something other than a GameMain.
        return dynamic_cast<shell::GameMain*>(root.get());
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++ticks;
            clock.set(ticks * reel::Stage::kTickMs);
            services->poll();
            stage->tick(clock.nowMs());
        }
    }
    // Ticks until `done` holds, keeping to real time so that loopback answers can arrive;
    // false after `limitMs` of real time.
    bool tickUntil(const std::function<bool()>& done, int limitMs = 5000) {
        // The condition is tested before the first tick, so one that already holds costs no game
        // time. With 2 ms of sleep a pass, the default limit allows at most about 2500 ticks.
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // A tap on the middle of a display object, through the stage's own hit testing.
    void tapOn(const reel::DisplayObject& o) {
        auto b = o.bounds(nullptr);
        // Worked out before the press, whose script may take the object off the screen. With x 100
        // and width 40 the tap lands at 120.
        reel::Point p{b.x + b.width / 2, b.y + b.height / 2};
        stage->pointerDown(p);
        tick();
        stage->pointerUp(p);
        tick();
    }
    // Needs a controller to exist, so wait for a popup or the end of the boot first. el() gives
    // null instead.
    CtrlEU& ctrl() { return *CtrlEU::INS(); }
    std::shared_ptr<reel::DisplayObject> el(const std::string& name) {
        return CtrlEU::INS() ? CtrlEU::INS()->element(name) : nullptr;
    }
    // Belongs to the current services: fetch it again after restart() rather than keeping the
    // reference.
    platform::Record& pubEU() { return services->records().record("pubEU"); }

    // Members are destroyed from the last to the first: the stage before the library, the library
    // before the registry it points to, and the log capture at the very end.
    LogLines log;
    platform::ManualClock clock;
    std::filesystem::path dataDir;
    platform::SimulatedAdIdConfig adId{true, false, 0, false};
    std::unique_ptr<platform::Services> services;
    std::unique_ptr<reel::ClassRegistry> registry;
    std::unique_ptr<reel::Library> library;
    std::shared_ptr<reel::Stage> stage = std::make_shared<reel::Stage>();
    int screenW = 1280, screenH = 768;
    // restart() leaves this alone, so the clock runs on from one run to the next and never jumps
    // back.
    long ticks = 0;
};

// The interpreter alone on the stage, as the consent controller places it.
class CtrlFixture : public ConsentFixture {
protected:
    void SetUp() override {
        ConsentFixture::SetUp();
        root = std::make_shared<reel::Clip>();
        stage->addChild(root);
        ctrlPtr = std::make_shared<CtrlEU>(true);
        root->addChild(ctrlPtr);
        // Half of 1280 by 768, the middle of the stage.
        ctrlPtr->setPosition(640, 384);
        ctrlPtr->aspectStageWH = 1280.0 / 768.0;
        // A count and not a flag, so that a test can tell one end of the flow from two.
        ctrlPtr->onFlowEnd = [this] { ++flowEnds; };
    }
    void TearDown() override {
        ctrlPtr.reset();
        ConsentFixture::TearDown();
    }
    Value val(const std::string& name) { return ctrlPtr->getVal(name); }

    std::shared_ptr<reel::Clip> root;
    std::shared_ptr<CtrlEU> ctrlPtr;
    int flowEnds = 0;
};

} // namespace privacy::test

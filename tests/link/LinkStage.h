/*
 * Builds a complete running stage for one test and tears it down again. The constructor prepares
 * services, sound, class registry, fixture library, pointer carrier and message bus; a test then
 * places fixture symbols, feeds presses and ticks, and reads back the messages gathered. Several
 * of these pieces are process-wide singletons, so the object resets or detaches them at the end of
 * its life to keep one test's state from the next.
 */
#pragma once

#include "framework/MessageBus.h"
#include "framework/PointerCarrier.h"
#include "link/LinkClasses.h"
#include "platform/ManualClock.h"
#include "platform/Services.h"
#include "reel/ClassRegistry.h"
#include "reel/Clip.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/Stage.h"
#include "steps/DataVo.h"
#include "steps/MusicController.h"
#include "support/SourceDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A stage with the component fixtures of tests/link/fixtures loaded, the components bound, the
// pointer carrier set up and the messages sent on the bus recorded.
class LinkStage {
public:
    LinkStage() {
        platform::ServicesConfig config;
        config.dataDir = std::filesystem::temp_directory_path() / "frosty-link-test";
        config.soundFolder = sourceDir() + "/assets/sounds";
        config.headless = true;
        services = std::make_unique<platform::Services>(std::move(config), clock);
        steps::MusicController::reset();
        links::LinkClasses::registerAll(registry);
        auto r =
            reel::LibraryLoader::loadDirectory(library, sourceDir() + "/tests/link/fixtures", {});
        // A broken fixture marks the test as failed but does not end the constructor, so each load
        // error is listed.
        for (const auto& e : r.errors) {
            ADD_FAILURE() << e;
        }
        stage->addChild(root);
        framework::PointerCarrier::instance().setup(*stage, *root);
        framework::MessageBus::instance().reset();
        // Subscribing comes after the reset, as the bus is shared, and before a component is
        // placed, so messages sent during placing are caught too.
        for (auto name : {framework::Message::NEXT_GAME, framework::Message::MENU_CHANGE,
                          framework::Message::PROGRESS_STEP, framework::Message::SKIP_STEP,
                          framework::Message::VISIBLE_NEXT}) {
            framework::MessageBus::instance().subscribe(name, recorder_);
        }
        steps::DataVo::reset();
    }
    ~LinkStage() {
        // The carrier and the bus outlive this object, while the stage and the recorder do not, so
        // the ties are cut here. The children go while the bus and the services still exist.
        framework::PointerCarrier::instance().detach();
        stage->stopFollow();
        root->removeChildren();
        framework::MessageBus::instance().reset();
        steps::MusicController::reset();
        services.reset();
    }
    LinkStage(const LinkStage&) = delete;
    LinkStage& operator=(const LinkStage&) = delete;

    // Is the sound controller playing this sound now?
    static bool playing(const std::string& sound) {
        return steps::MusicController::getInstance().isActive(sound);
    }

    // A new instance of a fixture symbol on the stage.
    std::shared_ptr<reel::Clip> place(const std::string& symbol) {
        auto clip = library.create(symbol);
        EXPECT_TRUE(clip) << symbol;
        if (clip) {
            root->addChild(clip);
        }
        return clip;
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The stage time and the clock move by the same step, so both agree; services are
            // polled before the stage sees the new time.
            now += reel::Stage::kTickMs;
            clock.advance(reel::Stage::kTickMs);
            services->poll();
            stage->tick(now);
        }
    }
    // A press, moves and a release, as the input path delivers them.
    void drag(reel::Point from, reel::Point to) {
        stage->pointerDown(from);
        // The first move stops half way: from (110,110) to (690,150) it visits (400,130).
        stage->pointerMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
        stage->pointerMove(to);
        stage->pointerUp(to);
    }
    void tap(reel::Point p) {
        stage->pointerDown(p);
        stage->pointerUp(p);
    }

    // Messages sent so far, as "NAME" or "NAME:data".
    std::vector<std::string> messages;

    platform::ManualClock clock;
    std::unique_ptr<platform::Services> services;
    reel::ClassRegistry registry;
    reel::Library library{&registry};
    std::shared_ptr<reel::Stage> stage = std::make_shared<reel::Stage>();
    std::shared_ptr<reel::Container> root = std::make_shared<reel::Container>();
    double now = 0;

private:
    // This listener is subscribed to the bus only, which makes the cast to Message valid. Data
    // other than a bool, an int or a string adds nothing to the name.
    reel::Listener recorder_{[this](reel::Event& e) {
        auto& m = static_cast<framework::Message&>(e);
        std::string line = m.name();
        if (auto b = std::get_if<bool>(&m.data())) {
            line += *b ? ":true" : ":false";
        } else if (auto i = std::get_if<int>(&m.data())) {
            line += ":" + std::to_string(*i);
        } else if (auto s = std::get_if<std::string>(&m.data())) {
            line += ":" + *s;
        }
        messages.push_back(line);
    }};
};

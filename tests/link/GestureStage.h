#pragma once

#include "link/GestureClasses.h"
#include "link/LinkStage.h"
#include "platform/Services.h"
#include "steps/ControlClasses.h"
#include "steps/MusicController.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <memory>
#include <unistd.h>

// The component fixtures on a headless stage with headless platform services (silent sounds from
// the game's sound folder, the scripted accelerometer, a save folder), every component class
// bound.
class GestureStage {
public:
    explicit GestureStage(const std::string& test) {
        dir = std::filesystem::temp_directory_path() /
              ("frosty-gestures-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(dir);
        stage = std::make_unique<LinkStage>();
        // The stage's services again, with a data folder of this test's own and a save folder.
        stage->services.reset();
        platform::ServicesConfig config;
        config.dataDir = dir / "data";
        config.saveDir = dir / "pictures";
        config.soundFolder = sourceDir() + "/assets/sounds";
        config.headless = true;
        stage->services = std::make_unique<platform::Services>(std::move(config), stage->clock);
        steps::MusicController::reset();
        services = stage->services.get();
        links::GestureClasses::registerAll(stage->registry);
        steps::ControlClasses::registerAll(stage->registry);
    }
    ~GestureStage() {
        stage.reset();
        std::filesystem::remove_all(dir);
    }
    GestureStage(const GestureStage&) = delete;
    GestureStage& operator=(const GestureStage&) = delete;

    std::shared_ptr<reel::Clip> place(const std::string& symbol) { return stage->place(symbol); }
    reel::Stage& st() { return *stage->stage; }
    void move(reel::Point p) { stage->stage->pointerMove(p); }
    void tap(reel::Point p) { stage->tap(p); }
    // Ticks the services and the stage together.
    void tick(int n = 1) { stage->tick(n); }
    void accel(double x, double y, double z) {
        services->scriptedAccelerometer()->push(x, y, z);
        tick();
    }
    const std::vector<std::string>& messages() const { return stage->messages; }

    std::filesystem::path dir;
    std::unique_ptr<LinkStage> stage;
    platform::Services* services = nullptr;
    LogCapture log;
};

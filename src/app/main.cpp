/*
 * Carries one run from the command line to the exit code: options and the input script are
 * checked, the game starts, one host ticks it, and the report, last screenshot and tree dump come
 * after the run. The window host and the headless host get the same script, screenshot and
 * per-tick callbacks; the headless one runs when asked for or when no window opens. The callbacks
 * hold locals of main by reference, so these are declared before the hosts.
 */
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/HeadlessHost.h"
#include "app/Recorder.h"
#include "app/SceneStart.h"
#include "app/Screenshot.h"
#include "app/TreeDump.h"
#include "app/WindowHost.h"
#include "platform/Log.h"
#include "reel/Stage.h"
#include "reel/render/StageRenderer.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

// Bytes of the stage renderer's cache: the rasters of pictures drawn from the stage.
std::size_t pictureRasterBytes(app::Game& game) {
    // The cast gives null when the stage has no render support or one of another class; that
    // counts as 0 bytes.
    auto* renderer = dynamic_cast<reel::render::StageRenderer*>(game.stage().renderSupport());
    return renderer != nullptr ? renderer->cache().bytes() : 0;
}

} // namespace

int main(int argc, char** argv) {
    // Taken first, so that the logged start times include parsing the options and starting the
    // game.
    const auto started = std::chrono::steady_clock::now();
    // Rasters come and go by the megabyte as scenes change: keep large blocks out of the heap so
    // that freeing them returns the memory (the allocator would otherwise raise its threshold
    // after the first large free and keep every later one).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    auto parsed = app::CommandLine::parse(argc, argv);
    if (parsed.exitCode) {
        return *parsed.exitCode;
    }
    const app::Options& options = parsed.options;
    auto& log = platform::Log::instance();
    if (!options.logFile.empty()) {
        if (!log.openFile(options.logFile)) {
            std::cerr << "frosty-chef: cannot write the log " << options.logFile << "\n";
            return 2;
        }
    } else {
        log.setEcho(true);
    }

    if (!options.headless) {
        app::WindowHost::shareCoresWithDriver(); // before any other thread starts
    }

    app::InputScript input;
    if (!options.inputFile.empty()) {
        std::ifstream in(options.inputFile);
        std::stringstream text;
        text << in.rdbuf();
        input = app::InputScript::parse(text.str());
        for (const auto& e : input.errors()) {
            std::cerr << "frosty-chef: " << options.inputFile << ": " << e << "\n";
        }
        if (!input.errors().empty()) {
            return 2;
        }
        // The script's output files are tried before the game starts, so a bad path ends the run
        // here with 2 and not in the tick that would write it.
        for (const auto& e : input.events()) {
            std::string why;
            if (e.kind == "dump") {
                why = app::CommandLine::unwritableFile("dump", e.text);
            } else if (e.kind == "screenshot") {
                why = app::CommandLine::unwritablePicture("screenshot", e.text);
            }
            if (!why.empty()) {
                std::cerr << "frosty-chef: " << options.inputFile << ": line " << e.line << ": "
                          << why << "\n";
                return 2;
            }
        }
    }

    platform::ManualClock clock;
    app::Game game(options, clock);
    if (!game.start()) {
        return game.usageError() ? 2 : 1;
    }
    platform::Log::line("[host] game ready after ", app::WindowHost::msSince(started), " ms");
    std::unique_ptr<app::SceneStart> sceneStart;
    if (game.shortBoot()) {
        sceneStart = std::make_unique<app::SceneStart>(
            game, options.step.value_or(app::SceneStart::kSceneStep), options.scene);
    }
    std::unique_ptr<app::Recorder> recorder;
    if (!options.recordDir.empty()) {
        recorder =
            std::make_unique<app::Recorder>(game.stage(), options.recordDir, options.recordEvery);
        if (!recorder->open()) {
            std::cerr << "frosty-chef: --record: cannot make the folder " << options.recordDir
                      << "\n";
            return 2;
        }
    }
    std::unique_ptr<app::Autoplay> robot;
    // Called once a host exists, because the robot is given that host's queue. The timers set
    // earlier hold the pointer by reference and so find the robot once it is made.
    auto startRobot = [&](app::InputQueue& queue) {
        if (options.autoplay) {
            app::Autoplay::Settings settings;
            settings.seed = options.autoplaySeed;
            settings.reportFile = options.autoplayReport;
            settings.wholeGame = !game.shortBoot();
            settings.progressLines = ::isatty(STDOUT_FILENO) != 0;
            settings.saveDir = options.saveDir;
            robot = std::make_unique<app::Autoplay>(game.stage(), queue, settings);
        }
    };
    auto everyTick = [&] {
        // One more than the stage has counted: with 0 ticks counted the robot and the recorder are
        // told 1.
        long tick = static_cast<long>(game.stage().tickCount()) + 1;
        if (sceneStart) {
            sceneStart->tick();
        }
        if (robot) {
            robot->tick(tick);
        }
        // Last in the tick, after the scene start and the robot have had their turn.
        if (recorder) {
            recorder->tick(tick);
        }
    };
    std::optional<long> frames = options.frames;
    // A file that could not be written after all (a full disk) ends the run with 1.
    bool writeFailed = false;
    auto shoot = [&game, &writeFailed](const std::string& file) {
        // The write stands left of the || so that it runs even after an earlier failure, and one
        // failure stays noted when later writes succeed.
        writeFailed = !app::Screenshot::write(game.stage(), file) || writeFailed;
    };
    int code = 0;
    bool ran = false;
    if (!options.headless) {
        // The window host lives only in this block: it is gone before a headless host is made and
        // before the closing files are written.
        app::WindowHost window(game, clock);
        window.setStartTime(started);
        if (window.open()) {
            // Handed over only after the window has opened; otherwise the headless host below
            // still gets the whole script.
            window.setInput(std::move(input));
            window.setScreenshot(shoot);
            window.setPoll(everyTick);
            window.setPaced(!options.noPacing);
            window.setFrameTimer([&robot, &window, &game](double ms) {
                if (robot) {
                    // Two caches are added up: the window's rasters and those of pictures drawn
                    // from the stage.
                    robot->frameTime(ms, window.rasterBytes() + pictureRasterBytes(game));
                }
            });
            window.setDrawTimer([&robot](double ms) {
                if (robot) {
                    robot->drawTime(ms);
                }
            });
            startRobot(window.queue());
            code = window.run(frames);
            ran = true;
        } else {
            std::cerr << "frosty-chef: cannot open a window; running headless\n";
            // With neither a frame count nor a robot, nothing here would limit the fallback run,
            // so it gets 150 ticks, 5 seconds at 30 a second. A given count is kept.
            if (!frames && !options.autoplay) {
                frames = 150;
            }
        }
    }
    if (!ran) {
        app::HeadlessHost host(game, clock);
        host.setInput(std::move(input));
        host.setScreenshot(shoot);
        host.setPoll(everyTick);
        host.setFrameTimer([&robot, &game](double ms) {
            if (robot) {
                robot->frameTime(ms, pictureRasterBytes(game));
            }
        });
        startRobot(host.queue());
        code = host.run(frames);
    }
    if (robot) {
        robot->writeReport();
        // The host's own failure wins: host 0 and robot 3 give 3, host 1 and robot 3 give 1.
        code = code == 0 ? robot->exitCode() : code;
        robot.reset();
    }
    if (!options.screenshot.empty()) {
        shoot(options.screenshot);
    }
    if (!options.dumpTree.empty() && !app::TreeDump::write(game.stage(), options.dumpTree)) {
        writeFailed = true;
    }
    // A failed write changes only a run that went well; another exit code is kept.
    if (writeFailed && code == 0) {
        code = 1;
    }
    return code;
}

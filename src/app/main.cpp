#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/HeadlessHost.h"
#include "app/Screenshot.h"
#include "platform/Log.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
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
    }

    app::Game game(options);
    if (!game.start()) {
        return 1;
    }
    std::optional<long> frames = options.frames;
    if (!options.headless) {
        // The window host arrives with the renderer; until then a windowed run is headless.
        std::cerr << "frosty-chef: no window host in this build yet; running headless\n";
        if (!frames) {
            frames = 150;
        }
    }
    app::HeadlessHost host(game);
    host.setInput(std::move(input));
    host.setScreenshot(
        [&game](const std::string& file) { app::Screenshot::write(game.stage(), file); });
    int code = host.run(frames);
    if (!options.screenshot.empty() && !app::Screenshot::write(game.stage(), options.screenshot)) {
        code = code == 0 ? 1 : code;
    }
    return code;
}

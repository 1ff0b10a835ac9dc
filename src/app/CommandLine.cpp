#include "app/CommandLine.h"

#include "app/StatePreset.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace app {

CommandLine::Parsed CommandLine::parse(int argc, const char* const* argv) {
    Parsed out;
    Options& o = out.options;
    CLI::App cli{"Frosty Chef: a children's cooking game"};
    cli.add_flag("--headless", o.headless, "Run without a window or audio device");
    long frames = 0;
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after N ticks and exit 0")
                          ->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", o.dataDir, "Where records and files live");
    cli.add_option("--log", o.logFile, "Write the debug log to FILE, one line per entry");
    cli.add_option("--screenshot", o.screenshot, "Write the stage as PNG when the run ends");
    cli.add_option("--input", o.inputFile, "Scripted timed input (see docs/command-line.md)")
        ->check(CLI::ExistingFile);
    cli.add_option("--consent-server", o.consentServer, "Base address of the consent server");
    cli.add_option("--promotion-server", o.promotionServer, "Base address of the promotion server");
    cli.add_option("--language", o.language, "The device's user-interface language");
    cli.add_option("--save-dir", o.saveDir, "Where the headless save dialog saves");
    cli.add_option("--assets", o.assetsDir, "The assets folder (clip library, art, sounds)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--root", o.root, "The root symbol to start (default: from settings.json)");
    cli.add_option("--ads", o.ads, "Simulated ad network: fill, nofill or unsupported")
        ->check(CLI::IsMember({"fill", "nofill", "unsupported"}));
    cli.add_option("--ad-latency", o.adLatencyMs, "Milliseconds from an ad request to its answer")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--ad-autoclose", o.adAutoCloseMs,
                   "A shown test ad closes itself after this many milliseconds (0: never)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--adid", o.adId, "Advertising identifier: normal, limited, unsupported, hang")
        ->check(CLI::IsMember({"normal", "limited", "unsupported", "hang"}));
    cli.add_option("--rater", o.rater, "App rater: on or unsupported")
        ->check(CLI::IsMember({"on", "unsupported"}));
    cli.add_option("--device-plugin", o.devicePlugin,
                   "Promotion device plugin: on, unsupported, broken or absent")
        ->check(CLI::IsMember({"on", "unsupported", "broken", "absent"}));
    cli.add_option("--screen-inches", o.screenInches, "The device's screen diagonal in inches")
        ->check(CLI::PositiveNumber);
    std::string state;
    long step = -1;
    long recordEvery = 3;
    auto* stepOpt = cli.add_option("--step", step, "Start the game at step N (0-31)");
    cli.add_option("--scene", o.scene, "Play library symbol SYMBOL as the step's scene");
    auto* stateOpt =
        cli.add_option("--state", state, "Preset game state: KEY=VALUE[,KEY=VALUE...]");
    cli.add_option("--dump-tree", o.dumpTree, "Write the display list as JSON when the run ends");
    cli.add_flag("--autoplay", o.autoplay, "Let the robot play through input alone");
    cli.add_option("--autoplay-seed", o.autoplaySeed, "Seed of the robot's choices");
    cli.add_option("--autoplay-report", o.autoplayReport, "Write the robot's report as JSON");
    cli.add_option("--record", o.recordDir, "Write a PNG of the stage every few ticks into DIR");
    cli.add_option("--record-every", recordEvery, "Ticks between recorded pictures (default 3)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        out.exitCode = cli.exit(e);
        return out;
    }
    if (*framesOpt) {
        o.frames = frames;
    }
    std::string error =
        checkTools(o, *stepOpt ? std::optional<long>(step) : std::nullopt,
                   *stateOpt ? std::optional<std::string>(state) : std::nullopt, recordEvery);
    if (!error.empty()) {
        std::cerr << "frosty-chef: " << error << "\n";
        out.exitCode = 2;
    }
    return out;
}

std::string CommandLine::unwritableFile(const std::string& option, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p(path);
    fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (p.filename().empty() || fs::is_directory(p, ec)) {
        return option + ": '" + path + "' is not a file name";
    }
    if (!fs::is_directory(dir, ec) || ::access(dir.c_str(), W_OK | X_OK) != 0) {
        return option + ": cannot write into '" + dir.string() + "'";
    }
    if (fs::exists(p, ec) && ::access(p.c_str(), W_OK) != 0) {
        return option + ": cannot write '" + path + "'";
    }
    return {};
}

std::string CommandLine::checkTools(Options& o, std::optional<long> step,
                                    std::optional<std::string> state, long recordEvery) {
    namespace fs = std::filesystem;
    if (step) {
        if (*step < 0 || *step > 31) {
            return "--step: " + std::to_string(*step) + " is not a step (0-31)";
        }
        o.step = static_cast<int>(*step);
    }
    if (state) {
        std::string error;
        auto entries = StatePreset::parse(*state, error);
        if (!entries) {
            return error;
        }
        o.state = std::move(*entries);
    }
    if (recordEvery < 1) {
        return "--record-every: " + std::to_string(recordEvery) +
               " is not a tick count (1 or more)";
    }
    o.recordEvery = static_cast<int>(recordEvery);
    for (const auto& [option, path] :
         {std::pair<const char*, const std::string&>{"--dump-tree", o.dumpTree},
          {"--autoplay-report", o.autoplayReport}}) {
        if (!path.empty()) {
            if (auto why = unwritableFile(option, path); !why.empty()) {
                return why;
            }
        }
    }
    if (!o.recordDir.empty()) {
        std::error_code ec;
        fs::path dir(o.recordDir);
        fs::path at = fs::exists(dir, ec) ? dir : (dir.has_parent_path() ? dir.parent_path() : ".");
        if (!fs::is_directory(at, ec) || ::access(at.c_str(), W_OK | X_OK) != 0) {
            return "--record: cannot write pictures into '" + o.recordDir + "'";
        }
    }
    return {};
}

} // namespace app

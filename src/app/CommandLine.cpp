#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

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
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        out.exitCode = cli.exit(e);
        return out;
    }
    if (*framesOpt) {
        o.frames = frames;
    }
    return out;
}

} // namespace app

/*
 * Turns the program's arguments into Options, or into an exit code with a message on the error
 * stream. The parsing library tests single values through the validators built here; checkTools()
 * and checkOutputs() then test what needs a second look, such as step numbers, state presets and
 * output paths. The first complaint found is the one reported, and it gives exit code 2. Output
 * paths are tested while parsing, so an unusable one shows before the run has produced anything to
 * write.
 */
#include "app/CommandLine.h"

#include "app/StatePreset.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace app {

namespace {

// A whole number from lo to hi, written in plain digits (an optional leading minus).
CLI::Validator wholeNumber(long long lo, long long hi) {
    // A validator answers with an empty string to accept the text and with a message to refuse it;
    // the text itself is left unchanged.
    return CLI::Validator(
        [lo, hi](std::string& text) -> std::string {
            const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
            std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
            // Requires at least one character after the optional minus, so an empty text and a
            // lone "-" fail. "+5", "0x10" and "5 " fail on their characters in the loop.
            bool digits = text.size() > i;
            for (std::size_t k = i; digits && k < text.size(); ++k) {
                digits = text[k] >= '0' && text[k] <= '9';
            }
            if (!digits) {
                return "'" + text + "' is not a whole number (" + range + ")";
            }
            // strtoll sets errno on overflow but never clears it, so an old value has to be wiped
            // first. Without the ERANGE test a number too long for the type would be taken as the
            // largest or smallest value.
            errno = 0;
            long long v = std::strtoll(text.c_str(), nullptr, 10);
            if (errno == ERANGE || v < lo || v > hi) {
                return text + " is out of range (" + range + ")";
            }
            return {};
        },
        "INT in [" + std::to_string(lo) + " - " + std::to_string(hi) + "]");
}

// A finite number from lo to hi (no NaN, no infinity).
CLI::Validator finiteNumber(double lo, double hi) {
    // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
    auto shown = [](double v) {
        std::ostringstream out;
        out << v;
        return out.str();
    };
    const std::string range = shown(lo) + " to " + shown(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            char* end = nullptr;
            errno = 0;
            double v = std::strtod(text.c_str(), &end);
            // The end pointer must reach the end of the text, which refuses "12abc". strtod also
            // reads "nan" and "inf", so finiteness is tested separately, and "1e999" is caught as
            // out of the type's range.
            if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE ||
                !std::isfinite(v)) {
                return "'" + text + "' is not a number (" + range + ")";
            }
            if (v < lo || v > hi) {
                return text + " is out of range (" + range + ")";
            }
            return {};
        },
        "NUMBER in [" + range + "]");
}

// A language code as a device reports it: two or three letters, optionally a region or script
// of two to four letters or digits after '-' or '_' ("de", "pt-BR", "zh_Hant", "es-419").
CLI::Validator languageCode() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // Tests the characters from the first position up to but not including the second. The
            // limit of 0x7F keeps out letters that a locale may add beyond ASCII.
            auto letters = [&](std::size_t from, std::size_t to, bool digitsToo) {
                for (std::size_t k = from; k < to; ++k) {
                    auto c = static_cast<unsigned char>(text[k]);
                    if (!(std::isalpha(c) || (digitsToo && std::isdigit(c))) || c > 0x7F) {
                        return false;
                    }
                }
                return true;
            };
            std::size_t sep = text.find_first_of("-_");
            std::size_t lang = sep == std::string::npos ? text.size() : sep;
            bool ok = lang >= 2 && lang <= 3 && letters(0, lang, false);
            if (ok && sep != std::string::npos) {
                // Counts what follows the separator: "pt-BR" has 5 - 2 - 1 = 2 characters and
                // "zh_Hant" has 4. A second part, as in "zh-Hant-TW", makes it 7 and is refused.
                std::size_t rest = text.size() - sep - 1;
                ok = rest >= 2 && rest <= 4 && letters(sep + 1, text.size(), true);
            }
            return ok ? std::string() : "'" + text + "' is not a language code (de, pt-BR)";
        },
        "CODE");
}

} // namespace

CommandLine::Parsed CommandLine::parse(int argc, const char* const* argv) {
    Parsed out;
    Options& o = out.options;
    CLI::App cli{"Frosty Chef: a children's cooking game"};
    cli.add_flag("--headless", o.headless, "Run without a window or audio device");
    cli.add_flag("--no-pacing", o.noPacing,
                 "In the window, run the ticks as fast as they can instead of 30 a second");
    // Read into a local and copied to the options only if the option was given, so that an
    // explicit 0 can be told from no limit at all.
    long frames = 0;
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after N ticks and exit 0")
                          ->check(wholeNumber(0, kMaxFrames));
    cli.add_option("--data-dir", o.dataDir, "Where records and files live");
    cli.add_option("--log", o.logFile, "Write the debug log to FILE, one line per entry");
    cli.add_option("--screenshot", o.screenshot, "Write the stage as PNG when the run ends");
    cli.add_option("--input", o.inputFile, "Scripted timed input (see docs/command-line.md)")
        ->check(CLI::ExistingFile);
    cli.add_option("--consent-server", o.consentServer, "Base address of the consent server");
    cli.add_option("--promotion-server", o.promotionServer, "Base address of the promotion server");
    cli.add_option("--language", o.language, "The device's user-interface language")
        ->check(languageCode());
    cli.add_option("--save-dir", o.saveDir, "Where the headless save dialog saves");
    cli.add_option("--assets", o.assetsDir, "The assets folder (clip library, art, sounds)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--root", o.root, "The root symbol to start (default: from settings.json)");
    cli.add_option("--ads", o.ads, "Simulated ad network: fill, nofill or unsupported")
        ->check(CLI::IsMember({"fill", "nofill", "unsupported"}));
    cli.add_option("--ad-latency", o.adLatencyMs, "Milliseconds from an ad request to its answer")
        ->check(finiteNumber(0, kMaxAdMs));
    cli.add_option("--ad-autoclose", o.adAutoCloseMs,
                   "A shown test ad closes itself after this many milliseconds (0: never)")
        ->check(finiteNumber(0, kMaxAdMs));
    cli.add_option("--adid", o.adId, "Advertising identifier: normal, limited, unsupported, hang")
        ->check(CLI::IsMember({"normal", "limited", "unsupported", "hang"}));
    cli.add_option("--rater", o.rater, "App rater: on or unsupported")
        ->check(CLI::IsMember({"on", "unsupported"}));
    cli.add_option("--device-plugin", o.devicePlugin,
                   "Promotion device plugin: on, unsupported, broken or absent")
        ->check(CLI::IsMember({"on", "unsupported", "broken", "absent"}));
    cli.add_option("--screen-inches", o.screenInches, "The device's screen diagonal in inches")
        ->check(finiteNumber(kMinScreenInches, kMaxScreenInches));
    // These three are raw values; checkTools() tests them and stores the results in the options.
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
        // --help ends the run with 0; every other parse error is a usage error.
        out.exitCode = cli.exit(e) == 0 ? 0 : 2;
        // The options may be only partly filled here, so a caller has to look at the exit code
        // before using them.
        return out;
    }
    if (*framesOpt) {
        o.frames = frames;
    }
    // An option object tests as true when it appeared on the command line, so an absent --step or
    // --state is passed on as no value instead of its initial one.
    std::string error =
        checkTools(o, *stepOpt ? std::optional<long>(step) : std::nullopt,
                   *stateOpt ? std::optional<std::string>(state) : std::nullopt, recordEvery);
    if (error.empty()) {
        error = checkOutputs(o);
    }
    if (!error.empty()) {
        std::cerr << "frosty-chef: " << error << "\n";
        out.exitCode = 2;
    }
    return out;
}

// Returns an empty string when the path can be written and the complaint otherwise. It creates
// nothing; it only asks the file system about the folder and any existing file.
std::string CommandLine::unwritableFile(const std::string& option, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p(path);
    // A bare name such as "run.log" has no parent, so the current folder is tested in its place.
    fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    // A path ending in a slash, such as "out/", has an empty file name and is refused even if no
    // such folder exists.
    if (p.filename().empty() || fs::is_directory(p, ec)) {
        return option + ": '" + path + "' is not a file name";
    }
    // Making a new file in a folder takes both write and search permission on it.
    if (!fs::is_directory(dir, ec) || ::access(dir.c_str(), W_OK | X_OK) != 0) {
        return option + ": cannot write into '" + dir.string() + "'";
    }
    // An existing file needs write permission of its own, whatever its folder allows; a missing
    // one passes on the folder's test.
    if (fs::exists(p, ec) && ::access(p.c_str(), W_OK) != 0) {
        return option + ": cannot write '" + path + "'";
    }
    return {};
}

std::string CommandLine::unwritablePicture(const std::string& option, const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can hold. Lowering the case lets ".PNG" pass.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (ext != ".png") {
        return option + ": '" + path + "' is written as PNG: name it .png";
    }
    return unwritableFile(option, path);
}

// Covers the log and the screenshot; the paths of the display list, the robot's report and the
// recording are tested in checkTools().
std::string CommandLine::checkOutputs(const Options& o) {
    if (!o.logFile.empty()) {
        if (auto why = unwritableFile("--log", o.logFile); !why.empty()) {
            return why;
        }
    }
    if (!o.screenshot.empty()) {
        return unwritablePicture("--screenshot", o.screenshot);
    }
    return {};
}

// Stores the values in the options as it goes and stops at the first complaint, so after an error
// the later ones are not filled in.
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
        // On failure the parser's own message is passed on and the preset in the options stays
        // untouched.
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
    // The pairs hold references to the option strings, so the paths are not copied, and the
    // option's name goes along for the message.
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
        // The folder itself may be missing, but its parent must exist: for a new "shots/run1" the
        // folder "shots" is tested, and for a new "shots" the current one. If the path names an
        // existing plain file, the folder test below refuses it.
        fs::path at = fs::exists(dir, ec) ? dir : (dir.has_parent_path() ? dir.parent_path() : ".");
        if (!fs::is_directory(at, ec) || ::access(at.c_str(), W_OK | X_OK) != 0) {
            return "--record: cannot write pictures into '" + o.recordDir + "'";
        }
    }
    return {};
}

} // namespace app

#pragma once

#include "app/Options.h"

#include <optional>
#include <string>

namespace app {

// Parses the command line. Returns the options, or the exit code when the run ends here
// (--help, or a usage error, reported on stderr).
class CommandLine {
public:
    struct Parsed {
        Options options;
        std::optional<int> exitCode;
    };

    // Bounds of the numeric options.
    static constexpr long long kMaxFrames = 2147483647;
    static constexpr double kMaxAdMs = 600000; // ten minutes
    static constexpr double kMinScreenInches = 1;
    static constexpr double kMaxScreenInches = 99;

    static Parsed parse(int argc, const char* const* argv);
    // "" when a file can be written at `path` (its folder exists and takes files), else a
    // one-line reason naming `option`.
    static std::string unwritableFile(const std::string& option, const std::string& path);
    // As unwritableFile, for a stage picture, which is PNG: the name must end in ".png".
    static std::string unwritablePicture(const std::string& option, const std::string& path);

private:
    // Output files the run writes (--log, --screenshot): "" when they can be written.
    static std::string checkOutputs(const Options& o);
    // The scene tools' values beyond their types: "" when they hold, else a one-line error.
    static std::string checkTools(Options& o, std::optional<long> step,
                                  std::optional<std::string> state, long recordEvery);
};

} // namespace app

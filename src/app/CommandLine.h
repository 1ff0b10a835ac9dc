#pragma once

#include "app/Options.h"

#include <optional>

namespace app {

// Parses the command line. Returns the options, or the exit code when the run ends here
// (--help, or a usage error, reported on stderr).
class CommandLine {
public:
    struct Parsed {
        Options options;
        std::optional<int> exitCode;
    };

    static Parsed parse(int argc, const char* const* argv);
};

} // namespace app

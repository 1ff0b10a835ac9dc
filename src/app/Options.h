#pragma once

#include <optional>
#include <string>

namespace app {

// What the command line asks for. The command line is a contract that tests and tools use:
// options are added, never changed or removed.
struct Options {
    bool headless = false;
    std::optional<long> frames; // stop after this many ticks and exit 0
    std::string dataDir;        // default: the XDG data directory
    std::string logFile;
    std::string screenshot;
    std::string inputFile;
    std::string consentServer;
    std::string promotionServer;
    std::string language;
    std::string saveDir;
    std::string assetsDir; // default: the assets folder of the install or source tree
    std::string root;      // the root symbol; default: settings.json's "root"
};

} // namespace app

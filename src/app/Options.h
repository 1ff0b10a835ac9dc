#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// What the command line asks for. The command line is a contract that tests and tools use:
// options are added, never changed or removed.
struct Options {
    bool headless = false;
    bool noPacing = false;      // the window's ticks as fast as they can (benchmarks)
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
    // The desktop's stand-ins for the device's extensions.
    std::string ads = "fill";        // fill, nofill, unsupported
    double adLatencyMs = 1000;       // from an ad request to its answer
    double adAutoCloseMs = 0;        // a shown test ad closes by itself; 0: only its button
    std::string adId = "normal";     // normal, limited, unsupported, hang
    std::string rater = "on";        // on, unsupported
    std::string devicePlugin = "on"; // on, unsupported, broken, absent
    double screenInches = 10.1;      // the device's screen diagonal (7 and up: a tablet)
    // Scene tools: play one scene or start at a step after a short boot, preset game state,
    // dump the display list, play by robot, record the stage.
    std::string scene;                              // a library symbol played as the step's scene
    std::optional<int> step;                        // 0..31
    std::vector<std::pair<std::string, int>> state; // --state KEY=VALUE,...
    std::string dumpTree;                           // the display list as JSON at the end
    bool autoplay = false;
    unsigned autoplaySeed = 1;
    std::string autoplayReport;
    std::string recordDir;
    int recordEvery = 3;
};

} // namespace app

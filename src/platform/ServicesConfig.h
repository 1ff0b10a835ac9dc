#pragma once

#include "platform/CurlHttp.h"
#include "platform/DesktopDeviceInfo.h"
#include "platform/DesktopSaveDialog.h"
#include "platform/FixedDeviceCapabilities.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/SimulatedAdvertisingId.h"
#include "platform/SimulatedAppRater.h"
#include "platform/SimulatedPromotionPlugin.h"

#include <filesystem>
#include <string>

namespace platform {

// Everything a host decides about its services; the host fills it from the command line.
struct ServicesConfig {
    std::filesystem::path dataDir;     // --data-dir; records/, app/, documents/, user/ inside
    std::filesystem::path soundFolder; // assets/sounds
    std::filesystem::path langFolder;  // assets/lang
    bool headless = false;             // --headless
    std::filesystem::path saveDir;     // --save-dir (headless save dialog)
    std::string openerProgram = "xdg-open";
    int workerThreads = 2;
    DesktopSaveConfig saveDialog;
    DeviceConfig device; // device.language is --language
    HttpConfig http;
    SimulatedAdConfig ads;
    SimulatedRaterConfig rater;
    SimulatedAdIdConfig advertisingId;
    SimulatedPluginConfig promotionPlugin;
    CapabilitiesConfig capabilities;

    // $XDG_DATA_HOME/frosty-chef, or ~/.local/share/frosty-chef.
    static std::filesystem::path defaultDataDir();
};

} // namespace platform

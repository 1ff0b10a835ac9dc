#include "app/ServicesSetup.h"

namespace app {

platform::ServicesConfig ServicesSetup::configFrom(const Options& o, const std::string& assetsDir) {
    platform::ServicesConfig config;
    config.dataDir = o.dataDir;
    config.soundFolder = assetsDir + "/sounds";
    config.langFolder = assetsDir + "/lang";
    config.headless = o.headless;
    config.saveDir = o.saveDir;
    // In the window the desktop dialog starts there, and saves go there where it has no
    // dialog program (so the robot finds the picture it saved).
    if (!o.saveDir.empty()) {
        config.saveDialog.picturesFolder = o.saveDir;
    }
    config.device.language = o.language;

    config.ads.supported = o.ads != "unsupported";
    config.ads.fill = o.ads != "nofill";
    config.ads.latencyMs = o.adLatencyMs;
    config.ads.autoCloseMs = o.adAutoCloseMs;

    config.advertisingId.supported = o.adId != "unsupported";
    config.advertisingId.limitAdTracking = o.adId == "limited";
    config.advertisingId.neverCompletes = o.adId == "hang";

    config.rater.supported = o.rater != "unsupported";

    config.promotionPlugin.opens = o.devicePlugin != "absent";
    config.promotionPlugin.supported = o.devicePlugin != "unsupported";
    config.promotionPlugin.failCalls = o.devicePlugin == "broken";

    config.capabilities.screenInches = o.screenInches;
    return config;
}

} // namespace app

#pragma once

#include "platform/Accelerometer.h"
#include "platform/AssetFolder.h"
#include "platform/Clock.h"
#include "platform/DirFileStore.h"
#include "platform/DirRecordStore.h"
#include "platform/Mixer.h"
#include "platform/SaveDialog.h"
#include "platform/ScriptedAccelerometer.h"
#include "platform/ServicesConfig.h"
#include "platform/UrlOpener.h"
#include "platform/Worker.h"

#include <memory>

namespace platform {

// One of each platform service for a host, built from its config. The host calls poll() at
// step 1 of every tick; every callback and event of every service is delivered from there, on
// the game thread.
//
// Headless: silent mixer, opener that logs, save dialog into saveDir, scripted accelerometer,
// connectivity not looked at. Window: the audio device, the desktop opener and save dialog, the
// machine's accelerometer when it has one (else a scripted one the host can drive from keys).
class Services {
public:
    Services(ServicesConfig config, const Clock& clock);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The host's services, once the host has made them (nullptr before and after).
    static Services* current();

    void poll();
    // Requests in flight: the headless host runs at real speed while this is not 0.
    std::size_t httpInFlight() const { return http_->inFlight(); }

    const ServicesConfig& config() const { return config_; }
    Worker& worker() { return *worker_; }
    Mixer& mixer() { return *mixer_; }
    RecordStore& records() { return *records_; }
    FileStore& files() { return *files_; }
    Http& http() { return *http_; }
    UrlOpener& opener() { return *opener_; }
    SaveDialog& saveDialog() { return *saveDialog_; }
    DeviceInfo& device() { return *device_; }
    Accelerometer& accelerometer() { return *accelerometer_; }
    // Non-null when the accelerometer is the scripted one.
    ScriptedAccelerometer* scriptedAccelerometer() { return scripted_; }
    AdNetwork& adNetwork() { return *ads_; }
    AppRater& appRater() { return *rater_; }
    AdvertisingId& advertisingId() { return *adId_; }
    PromotionPlugin& promotionPlugin() { return *plugin_; }
    DeviceCapabilities& capabilities() { return *capabilities_; }
    // The shipped language files (assets/lang).
    const AssetFolder& languageFiles() const { return *languageFiles_; }

    // The desktop simulations, for the host that draws their screens and for tests.
    SimulatedAdNetwork& simulatedAds() { return *ads_; }
    SimulatedAppRater& simulatedRater() { return *rater_; }
    SimulatedPromotionPlugin& simulatedPlugin() { return *plugin_; }

private:
    ServicesConfig config_;
    const Clock& clock_;
    std::unique_ptr<Worker> worker_;
    std::unique_ptr<DirRecordStore> records_;
    std::unique_ptr<DirFileStore> files_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<CurlHttp> http_;
    std::unique_ptr<UrlOpener> opener_;
    std::unique_ptr<SaveDialog> saveDialog_;
    std::unique_ptr<DesktopDeviceInfo> device_;
    std::unique_ptr<Accelerometer> accelerometer_;
    ScriptedAccelerometer* scripted_ = nullptr;
    std::unique_ptr<SimulatedAdNetwork> ads_;
    std::unique_ptr<SimulatedAppRater> rater_;
    std::unique_ptr<SimulatedAdvertisingId> adId_;
    std::unique_ptr<SimulatedPromotionPlugin> plugin_;
    std::unique_ptr<FixedDeviceCapabilities> capabilities_;
    std::unique_ptr<AssetFolder> languageFiles_;
};

} // namespace platform

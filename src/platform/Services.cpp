#include "platform/Services.h"

#include "platform/DesktopUrlOpener.h"
#include "platform/FolderSaveDialog.h"
#include "platform/Log.h"
#include "platform/LoggingUrlOpener.h"
#include "platform/OpeningMixer.h"
#include "platform/SdlAccelerometer.h"
#include "platform/SilentMixer.h"

namespace platform {

namespace {
Services*& currentSlot() {
    static Services* services = nullptr;
    return services;
}
} // namespace

Services::Services(ServicesConfig config, const Clock& clock)
    : config_(std::move(config)), clock_(clock) {
    if (config_.dataDir.empty()) {
        config_.dataDir = ServicesConfig::defaultDataDir();
    }
    worker_ = std::make_unique<Worker>(config_.workerThreads);
    records_ = std::make_unique<DirRecordStore>(config_.dataDir);
    records_->setWorker(worker_.get());
    files_ = std::make_unique<DirFileStore>(config_.dataDir);
    http_ = std::make_unique<CurlHttp>(config_.http);

    // Changed on a copy, so config_ keeps the interval it was given.
    DeviceConfig device = config_.device;
    if (config_.headless) {
        device.networkPollMs = 0;
        mixer_ = std::make_unique<SilentMixer>(clock_, config_.soundFolder);
        opener_ = std::make_unique<LoggingUrlOpener>();
        saveDialog_ = std::make_unique<FolderSaveDialog>(*worker_, config_.saveDir);
    } else {
        // The device opens on a thread of its own, off the first frame's path.
        mixer_ = std::make_unique<OpeningMixer>(clock_, config_.soundFolder);
        opener_ = std::make_unique<DesktopUrlOpener>(config_.openerProgram);
        saveDialog_ = std::make_unique<DesktopSaveDialog>(*worker_, config_.saveDialog);
    }
    device_ = std::make_unique<DesktopDeviceInfo>(clock_, device);

    if (!config_.headless) {
        auto sensor = std::make_unique<SdlAccelerometer>(clock_);
        // An unsupported sensor is destroyed at the end of this block, which also gives back its
        // hold on the sensor subsystem.
        if (sensor->isSupported()) {
            accelerometer_ = std::move(sensor);
        }
    }
    if (!accelerometer_) {
        auto scripted = std::make_unique<ScriptedAccelerometer>(clock_);
        // Taken before the move empties the local pointer; accelerometer_ owns the object.
        scripted_ = scripted.get();
        accelerometer_ = std::move(scripted);
    }

    ads_ = std::make_unique<SimulatedAdNetwork>(clock_, config_.ads);
    // The rater is given the record store and the opener by dereferencing them, so both must be
    // made earlier.
    rater_ = std::make_unique<SimulatedAppRater>(*records_, *opener_, config_.rater);
    adId_ =
        std::make_unique<SimulatedAdvertisingId>(clock_, config_.dataDir, config_.advertisingId);
    plugin_ = std::make_unique<SimulatedPromotionPlugin>(config_.dataDir, config_.promotionPlugin);
    capabilities_ = std::make_unique<FixedDeviceCapabilities>(config_.capabilities);
    languageFiles_ = std::make_unique<AssetFolder>(config_.langFolder);
    // Set last, so current() does not give an instance whose services are still being made.
    currentSlot() = this;
}

Services* Services::current() {
    return currentSlot();
}

Services::~Services() {
    // If a second instance was made after this one, it is the current one and stays so when this
    // one goes.
    if (currentSlot() == this) {
        currentSlot() = nullptr;
    }
    // Jobs already handed to the worker (a picture being saved) finish before the rest goes.
    worker_.reset();
    records_->flushAll();
}

void Services::poll() {
    worker_->poll();
    http_->poll();
    mixer_->poll();
    opener_->poll();
    saveDialog_->poll();
    device_->poll();
    // Not null even without a sensor, because the constructor falls back to the scripted one.
    accelerometer_->poll();
    ads_->poll();
    rater_->poll();
    adId_->poll();
    plugin_->poll();
}

} // namespace platform

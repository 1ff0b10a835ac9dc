#pragma once

#include "platform/AdvertisingId.h"
#include "platform/Clock.h"

#include <filesystem>
#include <vector>

namespace platform {

struct SimulatedAdIdConfig {
    bool supported = true;
    bool limitAdTracking = false;
    double latencyMs = 100;
    bool neverCompletes = false; // an extension that hangs: the request never completes
};

// The desktop's advertising identifier: a stable random id in <data-dir>/advertising-id.
class SimulatedAdvertisingId : public AdvertisingId {
public:
    SimulatedAdvertisingId(const Clock& clock, std::filesystem::path dataDir,
                           SimulatedAdIdConfig config = {});

    bool isSupported() const override { return config_.supported; }
    void initialise() override;
    std::string version() const override { return "1.0.0"; }
    bool request(Callback done) override;
    void poll() override;

private:
    struct Pending {
        double dueMs;
        Callback done;
    };
    const Clock& clock_;
    std::filesystem::path file_;
    SimulatedAdIdConfig config_;
    std::string id_;
    std::vector<Pending> pending_;
};

} // namespace platform

#pragma once

#include "platform/DeviceCapabilities.h"

namespace platform {

struct CapabilitiesConfig {
    double screenInches = 10.1;
    // A screen of this diagonal or more is a tablet.
    double tabletFromInches = 7.0;
};

// Device capabilities from settings: the desktop stands in for a 10.1-inch tablet unless told
// otherwise (--screen-inches).
class FixedDeviceCapabilities : public DeviceCapabilities {
public:
    explicit FixedDeviceCapabilities(CapabilitiesConfig config = {});
    double screenInches() const override { return config_.screenInches; }
    bool isTablet() const override { return config_.screenInches >= config_.tabletFromInches; }

private:
    CapabilitiesConfig config_;
};

} // namespace platform

#pragma once

namespace platform {

// The device-capabilities package: the screen's diagonal and whether the device is a tablet.
class DeviceCapabilities {
public:
    virtual ~DeviceCapabilities() = default;
    virtual double screenInches() const = 0;
    virtual bool isTablet() const = 0;
};

} // namespace platform

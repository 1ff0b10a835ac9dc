#pragma once

#include "platform/Signal.h"

#include <string>

namespace platform {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// Facts about the device the game runs on.
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    virtual std::string manufacturer() const = 0;
    // The user-interface language code: "en", "de", "pt-BR", "zh-TW", ...
    virtual std::string language() const = 0;
    // The full-screen size in pixels.
    virtual ScreenSize screenSize() const = 0;
    // The runtime version; its first three characters are the system's three-letter code.
    virtual std::string runtimeVersion() const = 0;
    // The application's store identifier.
    virtual std::string applicationId() const = 0;
    virtual bool online() const = 0;
    virtual void poll() = 0;
    // The device's memory in bytes; 0 when unknown.
    virtual unsigned long long memoryBytes() const { return 0; }

    // Sent from poll() with the new state when connectivity changes.
    Signal<bool> networkChanged;
};

} // namespace platform

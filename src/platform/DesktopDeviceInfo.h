#pragma once

#include "platform/Clock.h"
#include "platform/DeviceInfo.h"

#include <functional>
#include <optional>

namespace platform {

struct DeviceConfig {
    std::string manufacturer = "Linux";
    // --language; empty: from the locale (LC_ALL, LC_MESSAGES, LANG), "en" when there is none.
    std::string language;
    // 0: the desktop display's size when the window system is up, else 1280 x 768.
    int screenWidth = 0;
    int screenHeight = 0;
    std::string runtimeVersion = "LNX 1.0";
    std::string applicationId = "com.frostychef.game";
    // How often connectivity is looked at, in clock milliseconds; 0: never (always online).
    double networkPollMs = 5000;
};

// Device facts on the desktop. Connectivity is "some network interface other than loopback is
// up", looked at every networkPollMs on the clock.
class DesktopDeviceInfo : public DeviceInfo {
public:
    using Probe = std::function<bool()>;

    DesktopDeviceInfo(const Clock& clock, DeviceConfig config = {}, Probe probe = {});

    std::string manufacturer() const override { return config_.manufacturer; }
    std::string language() const override { return language_; }
    ScreenSize screenSize() const override;
    std::string runtimeVersion() const override;
    std::string applicationId() const override { return config_.applicationId; }
    bool online() const override { return online_; }
    void poll() override;
    // The machine's physical memory.
    unsigned long long memoryBytes() const override;

    // "pt_BR.UTF-8" gives "pt-BR", "de_DE" gives "de"; Portuguese and Chinese keep their region.
    static std::string languageFromLocale(const std::string& locale);
    static bool anyInterfaceUp();

private:
    const Clock& clock_;
    DeviceConfig config_;
    Probe probe_;
    std::string language_;
    bool online_ = true;
    double nextCheckMs_ = 0;
};

} // namespace platform

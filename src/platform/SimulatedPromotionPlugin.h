#pragma once

#include "platform/PromotionPlugin.h"

#include <filesystem>
#include <set>

namespace platform {

struct SimulatedPluginConfig {
    bool opens = true;      // false: the extension context cannot be created
    bool supported = true;  // the "isSupported" answer
    bool failCalls = false; // every call fails, as a broken plugin would
    std::string version = "1.0.0";
    std::string implementation = "desktop";
};

// The promotion device plugin on the desktop: a stable vendor id kept in
// <data-dir>/vendor-id; removed packages and errors are reported when the host or a test says
// so (removePackage, reportError).
class SimulatedPromotionPlugin : public PromotionPlugin {
public:
    SimulatedPromotionPlugin(std::filesystem::path dataDir, SimulatedPluginConfig config = {});

    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    PluginReply call(const std::string& name, const std::vector<std::string>& args) override;
    void poll() override;

    // Reported only once someone asked for package-removed events.
    void removePackage(const std::string& packageName);
    void reportError(const std::string& text);
    void sendStatus(const std::string& code, const std::string& level);

private:
    std::filesystem::path vendorFile_;
    SimulatedPluginConfig config_;
    bool open_ = false;
    std::set<std::string> listening_;
    std::vector<PluginStatus> pending_;
};

} // namespace platform

#pragma once

#include "platform/Signal.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A status message from the plugin: a code and a level text.
struct PluginStatus {
    std::string code;
    std::string level;
};

// The result of one plugin call: a value (none, boolean or text), or a failure with its text.
struct PluginReply {
    bool ok = false;
    std::variant<std::monostate, bool, std::string> value;
    std::string error;
};

// The promotion client's native device plugin, reached through an extension context. The
// context is opened (which can fail; the next open tries again), called by name, and sends
// status messages from poll().
//
// Calls: "isSupported" -> boolean; "version" -> text; "implementation" -> text;
// "deviceUniqueId" (kind, e.g. "vendor") -> text; "addEventListener" (event type) -> none.
// Status codes: "extension:error" (level: the error text) and
// "packagemanager:packageremoved" (level: JSON object with "packageName").
class PromotionPlugin {
public:
    static constexpr const char* kIsSupported = "isSupported";
    static constexpr const char* kVersion = "version";
    static constexpr const char* kImplementation = "implementation";
    static constexpr const char* kDeviceUniqueId = "deviceUniqueId";
    static constexpr const char* kAddEventListener = "addEventListener";
    static constexpr const char* kStatusError = "extension:error";
    static constexpr const char* kStatusPackageRemoved = "packagemanager:packageremoved";

    virtual ~PromotionPlugin() = default;
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual PluginReply call(const std::string& name, const std::vector<std::string>& args) = 0;
    virtual void poll() = 0;

    Signal<const PluginStatus&> status;
};

} // namespace platform

/*
 * Answers plugin calls from a fixed configuration instead of a device. Until open() succeeds every
 * call is refused and every status is dropped. Statuses raised while open wait in pending_ and
 * reach listeners only when poll() runs, so no listener is entered from inside removePackage or
 * reportError. close() forgets both the subscriptions and the undelivered statuses, so a caller
 * that reopens has to subscribe again.
 */
#include "platform/SimulatedPromotionPlugin.h"

#include "platform/Log.h"
#include "platform/StableId.h"

#include <nlohmann/json.hpp>

namespace platform {

SimulatedPromotionPlugin::SimulatedPromotionPlugin(std::filesystem::path dataDir,
                                                   SimulatedPluginConfig config)
    : vendorFile_(std::move(dataDir) / "vendor-id"), config_(std::move(config)) {}

bool SimulatedPromotionPlugin::open() {
    if (!config_.opens) {
        return false;
    }
    open_ = true;
    return true;
}

void SimulatedPromotionPlugin::close() {
    open_ = false;
    listening_.clear();
    pending_.clear();
}

PluginReply SimulatedPromotionPlugin::call(const std::string& name,
                                           const std::vector<std::string>& args) {
    PluginReply reply;
    if (!open_) {
        reply.error = "the extension context is not open";
        return reply;
    }
    if (config_.failCalls) {
        reply.error = "the plugin failed";
        return reply;
    }
    reply.ok = true;
    if (name == kIsSupported) {
        reply.value = config_.supported;
    } else if (name == kVersion) {
        reply.value = config_.version;
    } else if (name == kImplementation) {
        reply.value = config_.implementation;
    } else if (name == kDeviceUniqueId) {
        // A call without arguments means the vendor id, the same as asking for "vendor".
        std::string kind = args.empty() ? "vendor" : args.front();
        if (kind == "vendor") {
            reply.value = StableId::loadOrCreate(vendorFile_);
        } else {
            // The whole reply is replaced, which also takes back the ok set above.
            reply = PluginReply{false, {}, "unknown id kind " + kind};
        }
    } else if (name == kAddEventListener) {
        if (!args.empty()) {
            listening_.insert(args.front());
        }
    } else {
        reply = PluginReply{false, {}, "unknown call " + name};
    }
    return reply;
}

void SimulatedPromotionPlugin::removePackage(const std::string& packageName) {
    if (listening_.count(kStatusPackageRemoved) != 0) {
        sendStatus(kStatusPackageRemoved, nlohmann::json{{"packageName", packageName}}.dump());
    }
}

void SimulatedPromotionPlugin::reportError(const std::string& text) {
    sendStatus(kStatusError, text);
}

void SimulatedPromotionPlugin::sendStatus(const std::string& code, const std::string& level) {
    if (open_) {
        pending_.push_back({code, level});
    }
}

void SimulatedPromotionPlugin::poll() {
    // The queue is taken before anything is emitted: a status that a listener raises during
    // delivery goes into the emptied pending_ and waits for the next poll(), and the loop's
    // container never changes under it.
    auto batch = std::move(pending_);
    pending_.clear();
    for (const auto& s : batch) {
        status.emit(s);
    }
}

} // namespace platform

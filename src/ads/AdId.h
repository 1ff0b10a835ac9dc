#pragma once

#include "reel/EventDispatcher.h"

#include <memory>
#include <optional>
#include <string>

namespace ads {

// The device's advertising identifier and the user's limit-ad-tracking choice, fetched once
// per process through the advertising-identifier extension. IDFA_RECEIVED goes out on the
// static dispatcher once both are known; on a device without the extension it goes out at
// once, inside init(), so only listeners registered before init() hear it.
class AdId {
public:
    static constexpr std::string_view IDFA_RECEIVED = "IDFA_RECEIVED";

    // Creates the one instance (a later call does nothing).
    static void init();
    // The instance, or nullptr (with the log line "Call init method first") before init().
    static AdId* instance();
    static bool isSupported();
    // The static dispatcher; it exists before any instance.
    static reel::EventDispatcher& dispatcher();
    static void addEventListener(std::string_view type, reel::Listener listener,
                                 bool useCapture = false, int priority = 0);
    static void removeEventListener(std::string_view type, const reel::Listener& listener,
                                    bool useCapture = false);
    static bool hasEventListener(std::string_view type);
    static bool willTrigger(std::string_view type) { return hasEventListener(type); }
    static bool dispatchEvent(reel::Event& event);
    // Drops the instance and the listeners (tests).
    static void reset();

    // The identifier; nothing when the extension is not supported.
    const std::optional<std::string>& id() const { return id_; }
    // True when the user has limited ad tracking (not: tracking allowed).
    bool trackingEnabled() const { return trackingEnabled_; }
    bool known() const { return known_; }

private:
    struct Key {};

public:
    explicit AdId(Key);

private:
    void start();

    std::optional<std::string> id_;
    bool trackingEnabled_ = false;
    bool known_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace ads

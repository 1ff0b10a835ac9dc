#pragma once

#include <functional>
#include <string>

namespace platform {

struct AdvertisingIdResult {
    std::string id;
    // True when the user has limited ad tracking.
    bool limitAdTracking = false;
};

// The advertising-identifier extension: a support query, an initialisation, a version and one
// asynchronous request whose completion carries the identifier and the limit-ad-tracking flag.
class AdvertisingId {
public:
    using Callback = std::function<void(const AdvertisingIdResult&)>;

    virtual ~AdvertisingId() = default;
    virtual bool isSupported() const = 0;
    virtual void initialise() = 0;
    virtual std::string version() const = 0;
    // Completes in a later poll(); false (and no completion) when not supported.
    virtual bool request(Callback done) = 0;
    virtual void poll() = 0;
};

} // namespace platform

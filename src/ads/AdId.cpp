/*
 * Asks the platform for the advertising identifier and announces the outcome as an event. init()
 * fills one process-wide slot and start() sends the request; the result is stored either in the
 * answer's callback or, when no answer is to come, at the end of start(). Both paths set known_
 * and the values before they dispatch, so a listener can read them from instance().
 */
#include "ads/AdId.h"

#include "platform/Log.h"
#include "platform/Services.h"

namespace ads {

namespace {
std::unique_ptr<AdId>& slot() {
    static std::unique_ptr<AdId> ins;
    return ins;
}
} // namespace

reel::EventDispatcher& AdId::dispatcher() {
    static reel::EventDispatcher d;
    return d;
}

AdId::AdId(Key) {}

void AdId::init() {
    if (slot()) {
        return;
    }
    // The slot is filled before start() runs, because start() may dispatch at once and a listener
    // calling instance() must find the object there.
    slot() = std::make_unique<AdId>(Key{});
    slot()->start();
}

AdId* AdId::instance() {
    if (!slot()) {
        platform::Log::line("[AdId] Call init method first");
    }
    return slot().get();
}

bool AdId::isSupported() {
    auto* services = platform::Services::current();
    return services != nullptr && services->advertisingId().isSupported();
}

void AdId::start() {
    platform::Log::line("AdId called Constructor");
    auto* services = platform::Services::current();
    if (services != nullptr) {
        services->advertisingId().initialise();
    }
    if (services != nullptr && services->advertisingId().isSupported()) {
        auto& ext = services->advertisingId();
        platform::Log::line("[AdId] the advertising-identifier extension is supported: ",
                            ext.isSupported(), " version ", ext.version());
        // The callback holds a bare this, and reset() may destroy the object before the answer
        // comes. alive_ dies with the object, so an expired reference stops the callback before it
        // touches a member.
        std::weak_ptr<bool> alive = alive_;
        bool asked = ext.request([this, alive](const platform::AdvertisingIdResult& r) {
            if (alive.expired()) {
                return;
            }
            // The identifier is personal data: the log shows only its start.
            platform::Log::line("identifier: ", r.id.substr(0, 8), r.id.size() > 8 ? "..." : "");
            platform::Log::line("limit ad tracking: ", r.limitAdTracking);
            id_ = r.id;
            trackingEnabled_ = r.limitAdTracking;
            known_ = true;
            reel::Event e(IDFA_RECEIVED);
            dispatcher().dispatchEvent(e);
        });
        // The callback announces the result, so going on would dispatch a second event with the
        // values cleared.
        if (asked) {
            return;
        }
        platform::Log::line("[AdId] the extension refused the request");
    } else {
        platform::Log::line("[AdId] the advertising-identifier extension is not supported");
    }
    id_.reset();
    trackingEnabled_ = false;
    known_ = true;
    reel::Event e(IDFA_RECEIVED);
    dispatcher().dispatchEvent(e);
}

void AdId::addEventListener(std::string_view type, reel::Listener listener, bool useCapture,
                            int priority) {
    dispatcher().addEventListener(type, std::move(listener), useCapture, priority);
}

void AdId::removeEventListener(std::string_view type, const reel::Listener& listener,
                               bool useCapture) {
    dispatcher().removeEventListener(type, listener, useCapture);
}

bool AdId::hasEventListener(std::string_view type) {
    return dispatcher().hasEventListener(type);
}

bool AdId::dispatchEvent(reel::Event& event) {
    return dispatcher().dispatchEvent(event);
}

void AdId::reset() {
    // The dispatcher is static and outlives the instance, so its listeners have to be removed
    // separately.
    slot().reset();
    dispatcher().removeAllListeners();
}

} // namespace ads

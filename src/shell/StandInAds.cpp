/*
 * Carries one interstitial at a time from request to end. A request subscribes to the network's
 * events, then shows a loaded ad at once or asks for one and lets the Loaded event show it.
 * Closing and failure both end in finish(), which unsubscribes, dispatches the result and runs the
 * stored callbacks. waiting_ marks the span in which network events count.
 */
#include "shell/StandInAds.h"

#include "platform/Log.h"
#include "platform/Services.h"

namespace shell {

namespace {
constexpr const char* kUnit = "stand-in-interstitial";
}

StandInAds::~StandInAds() {
    release();
}

bool StandInAds::isSupported() const {
    auto* services = platform::Services::current();
    return services != nullptr && services->adNetwork().supportsInterstitials() &&
           services->config().ads.autoCloseMs > 0;
}

// The stored services are used only while they are still the current ones; otherwise the handle is
// simply forgotten. Calling it again does nothing more, since handle_ is 0 by then.
void StandInAds::release() {
    if (handle_ != 0 && services_ != nullptr && platform::Services::current() == services_) {
        services_->adNetwork().events.remove(handle_);
    }
    handle_ = 0;
    services_ = nullptr;
}

void StandInAds::showInterstitialAd(bool show) {
    if (!show) {
        return;
    }
    if (!isSupported()) {
        platform::Log::line("[AdMob] no interstitial: ads are not supported");
        finish(FAILED_LOAD);
        return;
    }
    // Drops the subscription of an earlier request first, so that one ad event does not reach
    // onAdEvent twice.
    release();
    services_ = platform::Services::current();
    auto& network = services_->adNetwork();
    handle_ = network.events.add([this](const platform::AdEvent& e) { onAdEvent(e); });
    if (!services_->simulatedAds().initialised()) {
        network.initialise("");
    }
    // Set before the network is asked to show or load, because onAdEvent ignores whatever arrives
    // while it is false.
    waiting_ = true;
    if (network.isInterstitialLoaded()) {
        if (!network.showInterstitial()) {
            finish(FAILED_LOAD);
        }
        return;
    }
    if (!network.createInterstitial(kUnit) || !network.loadInterstitial({})) {
        platform::Log::line("[AdMob] the interstitial could not be requested");
        finish(FAILED_LOAD);
    }
}

void StandInAds::onAdEvent(const platform::AdEvent& e) {
    if (e.kind != platform::AdKind::Interstitial || !waiting_) {
        return;
    }
    switch (e.type) {
    case platform::AdEvent::Type::Loaded:
        if (!services_->adNetwork().showInterstitial()) {
            finish(FAILED_LOAD);
        }
        break;
    case platform::AdEvent::Type::Error:
        platform::Log::line("[AdMob] the interstitial failed to load, code ", e.errorCode);
        finish(FAILED_LOAD);
        break;
    case platform::AdEvent::Type::Closed:
        finish(SCREEN_DISMISSED);
        break;
    default:
        break;
    }
}

void StandInAds::whenInterstitialEnds(std::function<void()> done) {
    if (done) {
        whenEnds_.push_back(std::move(done));
    }
}

// Unsubscribes before dispatching, so a listener that asks for another ad at once keeps its new
// subscription.
void StandInAds::finish(std::string_view type) {
    waiting_ = false;
    release();
    dispatchEvent(type);
    // The list is moved out before the calls run: each callback runs for one end only, and one
    // that registers another does not disturb this loop.
    auto calls = std::move(whenEnds_);
    whenEnds_.clear();
    for (auto& call : calls) {
        call();
    }
}

void StandInAds::setVisibility(bool visible) {
    // This build shows no banner; the request is noted so that the bridges can be followed.
    platform::Log::line("[AdMob] banner ", visible ? "shown" : "hidden",
                        " (no banner in this build)");
}

} // namespace shell

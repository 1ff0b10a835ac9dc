#pragma once

#include "reel/EventDispatcher.h"

#include <functional>
#include <string_view>

namespace framework {

// The ad manager as game code uses it. Until the ad manager exists the root hands out a stand-in
// that is never supported. It reports the end of an interstitial started by
// showInterstitialAd(true) with one of the two events below, dispatched on itself.
class AdService : public reel::EventDispatcher {
public:
    // The interstitial was shown and closed.
    static constexpr std::string_view SCREEN_DISMISSED = "SCREEN_DISMISSED";
    // No interstitial could be loaded or shown.
    static constexpr std::string_view FAILED_LOAD = "FAILED_LOAD";

    ~AdService() override = default;
    virtual bool isSupported() const = 0;
    virtual void showInterstitialAd(bool show) = 0;
    virtual void setVisibility(bool visible) = 0;
    // Calls `done` once, when the interstitial asked for last is dismissed or fails to load.
    // Without an ad manager it is called at once.
    virtual void whenInterstitialEnds(std::function<void()> done) {
        if (done) {
            done();
        }
    }
};

} // namespace framework

#pragma once

#include "reel/EventDispatcher.h"

#include <string_view>

namespace framework {

// The ad manager as game code uses it. Until the ad manager exists the root hands out a stand-in
// that is never supported.
class AdService {
public:
    // Dispatched on events() when an interstitial closes, and when one could not be shown.
    static constexpr std::string_view SCREEN_DISMISSED = "SCREEN_DISMISSED";
    static constexpr std::string_view FAILED_LOAD = "FAILED_LOAD";

    virtual ~AdService() = default;
    virtual bool isSupported() const = 0;
    virtual void showInterstitialAd(bool show) = 0;
    virtual void setVisibility(bool visible) = 0;

    // Where the ad manager's events go out.
    reel::EventDispatcher& events() { return events_; }

private:
    reel::EventDispatcher events_;
};

} // namespace framework

#pragma once

#include "framework/AdService.h"
#include "platform/Signal.h"

#include <functional>
#include <vector>

namespace platform {
class Services;
struct AdEvent;
} // namespace platform

namespace shell {

// The root's ad service until the ad manager exists. It is supported only when the host's
// simulated ad network serves interstitials that close by themselves (--ad-autoclose), since no
// host draws the test ad's own close button yet; otherwise it is not supported and the game
// goes on without ads. An interstitial asked for is loaded, shown, and reported as
// SCREEN_DISMISSED when it closes or FAILED_LOAD when it cannot be had.
class StandInAds : public framework::AdService {
public:
    StandInAds() = default;
    ~StandInAds() override;
    StandInAds(const StandInAds&) = delete;
    StandInAds& operator=(const StandInAds&) = delete;

    bool isSupported() const override;
    void showInterstitialAd(bool show) override;
    void setVisibility(bool visible) override;
    void whenInterstitialEnds(std::function<void()> done) override;

private:
    void release();
    void onAdEvent(const platform::AdEvent& e);
    void finish(std::string_view type);

    platform::Services* services_ = nullptr;
    platform::Signal<const platform::AdEvent&>::Handle handle_ = 0;
    bool waiting_ = false;
    std::vector<std::function<void()>> whenEnds_;
};

} // namespace shell

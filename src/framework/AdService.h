#pragma once

#include <functional>

namespace framework {

// The ad manager as game code uses it. Until the ad manager exists the root hands out a stand-in
// that is never supported.
class AdService {
public:
    virtual ~AdService() = default;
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

#pragma once

namespace framework {

// The ad manager as game code uses it. Until the ad manager exists the root hands out a stand-in
// that is never supported.
class AdService {
public:
    virtual ~AdService() = default;
    virtual bool isSupported() const = 0;
    virtual void showInterstitialAd(bool show) = 0;
    virtual void setVisibility(bool visible) = 0;
};

} // namespace framework

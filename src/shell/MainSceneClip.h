#pragma once

#include "reel/Clip.h"

namespace shell {

// The main scene clip `main` on which every step plays. Frame 1 (the home scene) counts a play
// (and would ask for a rating when there is a rating prompt and ads are supported; this build
// has none), frame 2 stops, frame 11 hides the ad banner and asks the promotion client for a
// house interstitial.
class MainSceneClip : public reel::Clip {
public:
    static constexpr int kHouseInterstitialFrame = 11;

protected:
    void attached() override;

private:
    void homeFrame();
    void houseInterstitial();
};

} // namespace shell

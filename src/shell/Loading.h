#pragma once

#include "reel/Clip.h"

namespace shell {

// The overlay the ad manager shows while an interstitial loads: "loading" and "wait" texts and
// a turning progress clip `progress_bar`. Its first frame stops and puts the texts in place.
class Loading : public reel::Clip {
protected:
    void attached() override;
};

} // namespace shell

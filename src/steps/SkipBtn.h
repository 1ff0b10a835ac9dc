#pragma once

#include "reel/Clip.h"

namespace steps {

// The skip button of the main scene. A tap counts a press on the root's press counter (shared
// with the next button); every seventh press shows an interstitial first where ads are
// supported. Then it skips the scene: sounds stop, the carried likeness goes, the swing effect
// stops, the system pointer shows, every clip of the scene clip `stepMC` beside the button is
// disposed (depth first), and SKIP_GAME and NEXT_GAME go out.
class SkipBtn : public reel::Clip {
public:
    static constexpr int kAdEvery = 7;

    SkipBtn();
    ~SkipBtn() override;

    // Calls dispose() on `clip` when it is disposable, then on each of its child clips in child
    // order, depth first.
    static void disposeSweep(reel::DisplayObject& clip);

protected:
    void attached() override;

private:
    void onClick(reel::Event& e);
    void goOn();
    void skipScene();

    bool waitingForAd_ = false;
};

} // namespace steps

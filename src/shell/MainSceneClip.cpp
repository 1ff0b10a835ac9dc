#include "shell/MainSceneClip.h"

#include "framework/AdService.h"
#include "framework/PromotionService.h"
#include "platform/Log.h"
#include "shell/GameMain.h"

namespace shell {

void MainSceneClip::attached() {
    addFrameScript(0, [this] { homeFrame(); });
    if (totalFrames() >= 2) {
        addFrameScript(1, [this] { stop(); });
    }
    if (totalFrames() >= kHouseInterstitialFrame) {
        addFrameScript(kHouseInterstitialFrame - 1, [this] { houseInterstitial(); });
    }
}

void MainSceneClip::homeFrame() {
    GameMain* root = GameMain::instance();
    if (root == nullptr) {
        platform::Log::line("[main] no root: the play is not counted");
        return;
    }
    // The rating prompt joins here (when ads are supported): ask for a rating when its
    // conditions are met and this version is not rated, then count the event.
    root->countPlay += 1;
}

void MainSceneClip::houseInterstitial() {
    platform::Log::line("showInterstitialAds");
    GameMain* root = GameMain::instance();
    if (root == nullptr) {
        return;
    }
    root->ads().setVisibility(false);
    root->promotion().showHouseInterstitial();
}

} // namespace shell

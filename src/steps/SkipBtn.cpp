/*
 * A click goes on either at once or when the interstitial ends, and both ways meet in goOn(). That
 * clears the scene first and sends its two messages afterwards, so their listeners find sounds,
 * carried likeness and scene clips already dealt with. Without a root there is no counter and no
 * ad service, yet the skip still happens.
 */
#include "steps/SkipBtn.h"

#include "framework/AdService.h"
#include "framework/Disposable.h"
#include "framework/GameRoot.h"
#include "framework/Message.h"
#include "framework/MessageBus.h"
#include "framework/PointerCarrier.h"
#include "platform/Log.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"
#include "steps/ButtonLabel.h"
#include "steps/MusicController.h"
#include "steps/ShakeHelp.h"

namespace steps {

SkipBtn::SkipBtn() {
    addEventListener(reel::PointerEvent::CLICK, reel::Listener::of(this, &SkipBtn::onClick));
}

SkipBtn::~SkipBtn() {
    removeAllListeners();
}

void SkipBtn::attached() {
    setButtonMode(true);
    ButtonLabel::write(*this, "IDS_TR_SKIP");
    stop();
}

void SkipBtn::onClick(reel::Event& /*e*/) {
    if (waitingForAd_) {
        return; // the interstitial of this press is still up
    }
    auto* root = framework::GameRoot::instance();
    if (root == nullptr) {
        platform::Log::line("SkipBtn: no root, no press count and no ad");
        goOn();
        return;
    }
    // Counted before the test, so the press that brings the shared counter to 7 or 14 is itself
    // the one that shows the ad.
    int count = ++root->pressCount();
    platform::Log::line("callNext : ", count);
    if (root->ads().isSupported() && count % kAdEvery == 0) {
        waitingForAd_ = true;
        root->activateSound(false);
        root->setPreloaderActive(true);
        // The button may be gone by the time the ad ends, so the callback holds it weakly.
        // Preloader and sound belong to the root and are put back even then; only going on needs
        // the button.
        std::weak_ptr<reel::DisplayObject> weak = self();
        root->ads().whenInterstitialEnds([weak] {
            if (auto* r = framework::GameRoot::instance()) {
                r->setPreloaderActive(false);
                r->activateSound(true);
            }
            if (auto me = std::static_pointer_cast<SkipBtn>(weak.lock())) {
                me->waitingForAd_ = false;
                me->goOn();
            }
        });
        // Asked for after the callback is set, so an ad that ends at once is still heard.
        root->ads().showInterstitialAd(true);
        return;
    }
    goOn();
}

void SkipBtn::goOn() {
    skipScene();
    auto& bus = framework::MessageBus::instance();
    bus.send(framework::Message::SKIP_GAME);
    bus.send(framework::Message::NEXT_GAME);
}

void SkipBtn::skipScene() {
    MusicController::getInstance().stopAllSound();
    framework::PointerCarrier::instance().detach();
    ShakeHelp::getInstance().stop();
    if (auto* s = stage()) {
        s->setPointerVisible(true);
    }
    auto* host = parent();
    auto scene = host != nullptr ? host->childByName("stepMC") : nullptr;
    if (!scene) {
        return;
    }
    disposeSweep(*scene);
}

void SkipBtn::disposeSweep(reel::DisplayObject& clip) {
    if (!clip.isClip()) {
        return;
    }
    if (auto* d = dynamic_cast<framework::Disposable*>(&clip)) {
        d->dispose();
    }
    // Children as they are now: a dispose() may change the list.
    auto children = static_cast<reel::Container&>(clip).children();
    for (const auto& child : children) {
        disposeSweep(*child);
    }
}

} // namespace steps

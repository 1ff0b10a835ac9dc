/*
 * Runs the title scene up to the start of the game. play arms the last frame, titleEnded stops
 * there and arms the button, and onPlay either goes on directly or shows an ad and waits for its
 * dismissal or its failure to load. Both ways meet in goOn, which sends NEXT_GAME. waiting_ is
 * true only between the armed button and the press, and started_ lets a single press through.
 */
#include "steps/HomeStep.h"

#include "framework/AdService.h"
#include "framework/GameRoot.h"
#include "framework/MessageBus.h"
#include "platform/Log.h"
#include "reel/Clip.h"
#include "reel/PointerEvent.h"
#include "steps/MusicController.h"
#include "steps/Tool.h"

namespace steps {

HomeStep::~HomeStep() {
    // A step already disposed by its owner is not taken down twice.
    if (!disposed_) {
        dispose();
    }
}

std::shared_ptr<reel::DisplayObject> HomeStep::playButton() const {
    auto s = scene();
    return s ? s->childByName("btnPlay") : nullptr;
}

void HomeStep::play(reel::Clip& main) {
    if (!begin(main)) {
        return;
    }
    auto s = scene();
    int last = s->totalFrames();
    // Slots count from 0 and frames from 1, so a title of 40 frames is hooked at slot 39.
    atSlot(last - 1, [this] { titleEnded(); });
    if (s->currentFrame() == last) {
        titleEnded(); // a title of one frame, or one already at its end
    }
}

void HomeStep::titleEnded() {
    // play can reach this both through the hook and directly; the check keeps the button from
    // being armed twice or again after the start.
    if (waiting_ || started_) {
        return;
    }
    auto s = scene();
    if (!s) {
        return;
    }
    s->stop();
    auto button = playButton();
    if (!button) {
        platform::Log::line("[HomeStep] the title scene has no btnPlay; the skip button is the "
                            "way on");
        return;
    }
    waiting_ = true;
    button->addEventListener(reel::PointerEvent::OVER, reel::Listener::of(this, &HomeStep::onOver));
    button->addEventListener(reel::PointerEvent::CLICK,
                             reel::Listener::of(this, &HomeStep::onPlay));
}

void HomeStep::onOver(reel::Event&) {
    MusicController::getInstance().play("Do", 1);
}

void HomeStep::onPlay(reel::Event&) {
    if (started_) {
        return; // one start; the interstitial of the first press may still be up
    }
    started_ = true;
    waiting_ = false;
    auto* root = framework::GameRoot::instance();
    if (root == nullptr) {
        platform::Log::line("[HomeStep] no root: the game starts without an ad");
        goOn();
        return;
    }
    auto& ads = root->ads();
    if (!ads.isSupported()) {
        goOn();
        return;
    }
    root->activateSound(false);
    root->setPreloaderActive(true);
    // Both listeners are in place before the ad is requested, so an event sent during the request
    // is not missed. A failed load leads on just as a dismissal does, or the player would be
    // stuck.
    ads.addEventListener(framework::AdService::SCREEN_DISMISSED,
                         reel::Listener::of(this, &HomeStep::onAdEnded));
    ads.addEventListener(framework::AdService::FAILED_LOAD,
                         reel::Listener::of(this, &HomeStep::onAdEnded));
    ads.showInterstitialAd(true);
}

void HomeStep::onAdEnded(reel::Event&) {
    goOn();
}

void HomeStep::unlistenAds() {
    if (auto* root = framework::GameRoot::instance()) {
        auto& ads = root->ads();
        ads.removeEventListener(framework::AdService::SCREEN_DISMISSED,
                                reel::Listener::of(this, &HomeStep::onAdEnded));
        ads.removeEventListener(framework::AdService::FAILED_LOAD,
                                reel::Listener::of(this, &HomeStep::onAdEnded));
    }
}

void HomeStep::goOn() {
    auto* root = framework::GameRoot::instance();
    // The SCREEN_DISMISSED listener is the sign that onPlay took the ad route. Only then are there
    // a preloader setting and sound to restore; a direct start skips this block.
    if (root != nullptr && root->ads().isSupported() &&
        root->ads().hasEventListener(framework::AdService::SCREEN_DISMISSED)) {
        root->setPreloaderActive(false);
        // Removed before the message goes out, so a later ad event cannot start the game a second
        // time.
        unlistenAds();
        root->activateSound(true);
    }
    framework::MessageBus::instance().send(framework::Message::NEXT_GAME, 1);
}

void HomeStep::dispose() {
    disposed_ = true;
    waiting_ = false;
    // The step may be disposed while an ad is still up; its end must not call back into this
    // object.
    unlistenAds();
    if (auto button = playButton()) {
        button->removeEventListener(reel::PointerEvent::CLICK,
                                    reel::Listener::of(this, &HomeStep::onPlay));
        button->removeEventListener(reel::PointerEvent::OVER,
                                    reel::Listener::of(this, &HomeStep::onOver));
    }
    if (auto s = scene()) {
        Tool::stopAlls(*s);
        if (auto bg = s->childAs<reel::Clip>("bg")) {
            Tool::stopAlls(*bg);
        }
    }
}

std::optional<framework::Gesture> HomeStep::ownGesture() const {
    if (!waiting_) {
        return std::nullopt;
    }
    // A missing, hidden or off-stage button has no centre, so no tap is offered.
    if (auto p = centreOf(playButton().get())) {
        return framework::Gesture::tap(*p);
    }
    return std::nullopt;
}

} // namespace steps

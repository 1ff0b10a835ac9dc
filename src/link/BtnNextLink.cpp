/*
 * Turns taps on the next button into NEXT_GAME messages, sometimes with an interstitial in
 * between, and shows or hides the button as VISIBLE_NEXT tells it. Joining the stage hooks up the
 * tap, removal and bus listeners; leaving it drops them through dispose(), while the
 * ADDED_TO_STAGE listener stays, so the button can go off the stage and come back. waitingForAd_
 * spans the time from asking for an ad to its end callback: it blocks further taps and makes
 * gesture() offer none. The presses are counted in the root, not in the button.
 */
#include "link/BtnNextLink.h"

#include "framework/AdService.h"
#include "framework/GameRoot.h"
#include "framework/MessageBus.h"
#include "framework/TextService.h"
#include "platform/Log.h"
#include "reel/PointerEvent.h"
#include "reel/TextField.h"

namespace links {

namespace {
constexpr int kAdEvery = 7;
}

BtnNextLink::BtnNextLink() {
    addEventListener(reel::Event::ADDED_TO_STAGE, reel::Listener::of(this, &BtnNextLink::onAdded));
}

BtnNextLink::~BtnNextLink() {
    dispose();
    removeAllListeners();
}

void BtnNextLink::attached() {
    stop();
    setButtonMode(true);
    setMouseChildren(false);
    auto txt = std::dynamic_pointer_cast<reel::TextField>(childByName("txt"));
    auto* root = framework::GameRoot::instance();
    if (!txt) {
        return;
    }
    if (root == nullptr) {
        platform::Log::line("[BtnNextLink] no root: the button keeps its own text");
        return;
    }
    root->text().locText(*txt, "IDS_TR_NEXT", 3, true, "caseUp"); // at most three lines
}

void BtnNextLink::onAdded(reel::Event& e) {
    // Events aimed at another object are passed over, so the listeners go on only when the button
    // itself joins the stage.
    if (e.target() != this) {
        return;
    }
    addEventListener(reel::PointerEvent::CLICK, reel::Listener::of(this, &BtnNextLink::onTap));
    addEventListener(reel::Event::REMOVED_FROM_STAGE,
                     reel::Listener::of(this, &BtnNextLink::onRemoved));
    framework::MessageBus::instance().subscribe(
        framework::Message::VISIBLE_NEXT, reel::Listener::of(this, &BtnNextLink::onVisibleNext));
}

void BtnNextLink::onRemoved(reel::Event& e) {
    if (e.target() == this) {
        dispose();
    }
}

void BtnNextLink::dispose() {
    removeEventListener(reel::PointerEvent::CLICK, reel::Listener::of(this, &BtnNextLink::onTap));
    removeEventListener(reel::Event::REMOVED_FROM_STAGE,
                        reel::Listener::of(this, &BtnNextLink::onRemoved));
    framework::MessageBus::instance().unsubscribe(
        framework::Message::VISIBLE_NEXT, reel::Listener::of(this, &BtnNextLink::onVisibleNext));
}

void BtnNextLink::onVisibleNext(reel::Event& e) {
    auto& m = static_cast<framework::Message&>(e);
    auto b = m.boolData();
    auto i = m.intData();
    // A true counts only when the payload really holds a bool; a number must equal 1, so 0 or 2
    // hides the button.
    bool show = (b && *b && std::holds_alternative<bool>(m.data())) || (i && *i == 1);
    setVisible(show);
    std::string shown;
    if (auto* pb = std::get_if<bool>(&m.data())) {
        shown = *pb ? "true" : "false";
    } else if (i) {
        shown = std::to_string(*i);
    } else if (auto* ps = std::get_if<std::string>(&m.data())) {
        shown = *ps;
    } else if (auto* pd = std::get_if<double>(&m.data())) {
        shown = std::to_string(*pd);
    }
    platform::Log::line("go this BtnNextLink,the visible:", shown);
}

void BtnNextLink::onTap(reel::Event& /*e*/) {
    if (waitingForAd_) {
        return; // the interstitial of the previous press is still up
    }
    auto* root = framework::GameRoot::instance();
    // Without a root there is no counter and no ad service, but the game still has to move on.
    if (root == nullptr) {
        platform::Log::line("[BtnNextLink] no root: no press count and no ad");
        framework::MessageBus::instance().send(framework::Message::NEXT_GAME);
        return;
    }
    int& presses = root->pressCount();
    ++presses;
    platform::Log::line("callNext : ", presses);
    auto& ads = root->ads();
    // Press 7 gives 7 % 7 == 0 and takes the ad path; press 8 gives 1 and goes straight on.
    // Presses count even when ads are not supported.
    if (ads.isSupported() && presses % kAdEvery == 0) {
        root->activateSound(false);
        root->setPreloaderActive(true);
        waitingForAd_ = true;
        // The button may be gone when the ad ends, so the callback holds it weakly and sends
        // NEXT_GAME either way. It is registered before the ad is shown so that an early end is
        // not missed.
        std::weak_ptr<reel::DisplayObject> weak = self();
        ads.whenInterstitialEnds([weak] {
            if (auto* r = framework::GameRoot::instance()) {
                r->setPreloaderActive(false);
                r->activateSound(true);
            }
            if (auto me = std::static_pointer_cast<BtnNextLink>(weak.lock())) {
                me->waitingForAd_ = false;
            }
            framework::MessageBus::instance().send(framework::Message::NEXT_GAME);
        });
        ads.showInterstitialAd(true);
        return;
    }
    framework::MessageBus::instance().send(framework::Message::NEXT_GAME);
}

std::optional<framework::Gesture> BtnNextLink::gesture() const {
    if (!onStage() || !visible() || waitingForAd_) {
        return std::nullopt;
    }
    reel::Rect b = bounds(nullptr);
    return framework::Gesture::tap({b.x + b.width / 2, b.y + b.height / 2});
}

} // namespace links

/*
 * Moves each ad slot through create, load and show as a small state machine driven by the clock,
 * and reports progress as queued events. Calls change state at once, but listeners hear nothing
 * until poll(), which first settles loads and auto-closes that are due and then emits the queue in
 * order. Loading needs both initialise() and a created slot. Interstitial and rewarded ads share
 * one screen, so only one of them can show at a time; a banner stays Loaded and has a separate
 * visible flag.
 */
#include "platform/SimulatedAdNetwork.h"

#include "platform/Log.h"

namespace platform {

SimulatedAdNetwork::SimulatedAdNetwork(const Clock& clock, SimulatedAdConfig config)
    : clock_(clock), config_(std::move(config)) {}

bool SimulatedAdNetwork::supportsInterstitials() const {
    return config_.supported && config_.interstitials;
}

bool SimulatedAdNetwork::supportsRewarded() const {
    return config_.supported && config_.rewarded;
}

bool SimulatedAdNetwork::initialise(const std::string& appId) {
    if (!config_.supported) {
        return false;
    }
    initialised_ = true;
    Log::line("[Ads] test network initialised", appId.empty() ? "" : " for ", appId);
    return true;
}

void SimulatedAdNetwork::queue(AdKind kind, AdEvent::Type type, int code) {
    AdEvent e;
    e.kind = kind;
    e.type = type;
    e.errorCode = code;
    // The reward fields are filled only for Rewarded, from the config as it stands when the event
    // is queued.
    if (type == AdEvent::Type::Rewarded) {
        e.rewardAmount = config_.rewardAmount;
        e.rewardType = config_.rewardType;
    }
    pending_.push_back(std::move(e));
}

bool SimulatedAdNetwork::createInterstitial(const std::string& unit) {
    if (!supportsInterstitials()) {
        return false;
    }
    // Replacing the whole slot discards a load in progress or a ready ad, and no event reports it.
    interstitial_ = Slot{AdKind::Interstitial, State::Created, unit};
    return true;
}

bool SimulatedAdNetwork::createRewarded(const std::string& unit) {
    if (!supportsRewarded()) {
        return false;
    }
    rewarded_ = Slot{AdKind::Rewarded, State::Created, unit};
    return true;
}

bool SimulatedAdNetwork::createBanner(const std::string& unit) {
    if (!config_.supported || !config_.banners) {
        return false;
    }
    banner_ = Slot{AdKind::Banner, State::Created, unit};
    return true;
}

bool SimulatedAdNetwork::load(Slot& slot, const AdRequest& request) {
    if (!initialised_ || slot.state == State::None) {
        Log::line("[Ads] load refused: the network or the ad is not set up");
        return false;
    }
    // Recorded before the state check, so even a request that starts no new load becomes the last
    // one.
    lastRequest_ = request;
    if (slot.state == State::Loading || slot.state == State::Loaded ||
        slot.state == State::Showing) {
        return true; // one ad at a time; the pending answer or the ready ad stands
    }
    slot.state = State::Loading;
    // With a latency of 1000, a load at 5000 is answered by the first poll at or after 6000.
    // Repeating the load meanwhile does not push that time back.
    slot.dueMs = clock_.nowMs() + config_.latencyMs;
    return true;
}

bool SimulatedAdNetwork::loadInterstitial(const AdRequest& request) {
    return load(interstitial_, request);
}
bool SimulatedAdNetwork::loadRewarded(const AdRequest& request) {
    return load(rewarded_, request);
}
bool SimulatedAdNetwork::loadBanner(const AdRequest& request) {
    return load(banner_, request);
}

bool SimulatedAdNetwork::isInterstitialLoaded() const {
    return interstitial_.state == State::Loaded;
}
bool SimulatedAdNetwork::isRewardedLoaded() const {
    return rewarded_.state == State::Loaded;
}

SimulatedAdNetwork::Slot* SimulatedAdNetwork::showingSlot() {
    if (interstitial_.state == State::Showing) {
        return &interstitial_;
    }
    if (rewarded_.state == State::Showing) {
        return &rewarded_;
    }
    return nullptr;
}

bool SimulatedAdNetwork::show(Slot& slot) {
    // The second test keeps a loaded ad from opening over the other full-screen ad; it stays
    // Loaded and can be shown later.
    if (slot.state != State::Loaded || showingSlot() != nullptr) {
        return false;
    }
    slot.state = State::Showing;
    slot.shownAtMs = clock_.nowMs();
    // dueMs still holds the time of the load answer here, so it must be overwritten: left in
    // place, it would make the next poll() close the ad. Zero means no auto-close.
    slot.dueMs = config_.autoCloseMs > 0 ? slot.shownAtMs + config_.autoCloseMs : 0;
    queue(slot.kind, AdEvent::Type::Opened);
    if (slot.kind == AdKind::Rewarded) {
        queue(slot.kind, AdEvent::Type::VideoStarted);
    }
    return true;
}

bool SimulatedAdNetwork::showInterstitial() {
    return show(interstitial_);
}
bool SimulatedAdNetwork::showRewarded() {
    return show(rewarded_);
}

// Shared by close() and the auto-close, so both apply the same reward rule. With rewardAfterMs at
// 5000, an ad shown at 2000 and closed at 6000 gives only Closed; closed at 7000 it gives
// Rewarded, then Closed.
void SimulatedAdNetwork::closeSlot(Slot& slot) {
    if (slot.kind == AdKind::Rewarded && clock_.nowMs() - slot.shownAtMs >= config_.rewardAfterMs) {
        queue(slot.kind, AdEvent::Type::Rewarded);
    }
    // Back to Created, not Loaded: each showing uses up the ad, and another needs a fresh load.
    slot.state = State::Created;
    queue(slot.kind, AdEvent::Type::Closed);
}

std::optional<AdKind> SimulatedAdNetwork::showing() const {
    if (interstitial_.state == State::Showing) {
        return AdKind::Interstitial;
    }
    if (rewarded_.state == State::Showing) {
        return AdKind::Rewarded;
    }
    return std::nullopt;
}

bool SimulatedAdNetwork::close() {
    Slot* slot = showingSlot();
    if (slot == nullptr) {
        return false;
    }
    closeSlot(*slot);
    return true;
}

bool SimulatedAdNetwork::clickThrough() {
    Slot* slot = showingSlot();
    if (slot == nullptr) {
        return false;
    }
    // The ad keeps showing after the tap; it still takes close() or the auto-close to end it.
    queue(slot->kind, AdEvent::Type::LeftApplication);
    return true;
}

bool SimulatedAdNetwork::tapBanner() {
    if (banner_.state != State::Loaded || !banner_.visible) {
        return false;
    }
    queue(AdKind::Banner, AdEvent::Type::Opened);
    queue(AdKind::Banner, AdEvent::Type::LeftApplication);
    queue(AdKind::Banner, AdEvent::Type::Closed);
    return true;
}

bool SimulatedAdNetwork::setBannerAlignment(BannerAlign align) {
    if (banner_.state == State::None) {
        return false;
    }
    align_ = align;
    return true;
}

bool SimulatedAdNetwork::showBanner() {
    if (banner_.state != State::Loaded) {
        return false;
    }
    banner_.visible = true;
    return true;
}

bool SimulatedAdNetwork::hideBanner() {
    if (banner_.state != State::Loaded) {
        return false;
    }
    // Only the flag changes, so a hidden banner can be shown again without another load.
    banner_.visible = false;
    return true;
}

bool SimulatedAdNetwork::destroyBanner() {
    if (banner_.state == State::None) {
        return false;
    }
    // The fresh slot is in state None, so the banner must be created again before it can load. The
    // alignment lives outside the slot and survives.
    banner_ = Slot{AdKind::Banner};
    return true;
}

BannerSize SimulatedAdNetwork::bannerSize() const {
    if (banner_.state != State::Loaded) {
        return {};
    }
    return {config_.bannerWidth, config_.bannerHeight};
}

void SimulatedAdNetwork::poll() {
    double now = clock_.nowMs();
    for (Slot* slot : {&interstitial_, &rewarded_, &banner_}) {
        if (slot->state == State::Loading && now >= slot->dueMs) {
            if (config_.fill) {
                slot->state = State::Loaded;
                queue(slot->kind, AdEvent::Type::Loaded);
            } else {
                // Created lets the caller simply load again after a failure; no new create call is
                // needed.
                slot->state = State::Created;
                queue(slot->kind, AdEvent::Type::Error, config_.failCode);
            }
        } else if (slot->state == State::Showing && slot->dueMs > 0 && now >= slot->dueMs) {
            closeSlot(*slot);
        }
    }
    // The queue is emptied before emitting, so an event queued by a listener, for instance by
    // showing an ad on Loaded, waits for the next poll() and does not disturb this loop.
    auto batch = std::move(pending_);
    pending_.clear();
    for (const auto& e : batch) {
        events.emit(e);
    }
}

} // namespace platform

#pragma once

#include "platform/AdNetwork.h"
#include "platform/Clock.h"

#include <optional>
#include <vector>

namespace platform {

struct SimulatedAdConfig {
    bool supported = true; // --ads unsupported: the extension does not work at all
    bool interstitials = true;
    bool rewarded = false;
    bool banners = false;
    bool fill = true; // false: every load fails with failCode after the latency
    int failCode = AdNetwork::kErrorNoFill;
    double latencyMs = 1000;  // from a load to Loaded or Error
    double autoCloseMs = 0;   // a shown ad closes by itself after this long; 0: only close()
    double rewardAfterMs = 0; // watching this long earns the reward
    int rewardAmount = 1;
    std::string rewardType = "reward";
    int bannerWidth = 320;
    int bannerHeight = 50;
};

// An ad network that serves test ads on the desktop. The full-screen test ad is state and
// events: showing() is true from the show until close() (its close button) or the auto-close;
// clickThrough() is a tap on the ad, which leaves the application. The host draws it.
class SimulatedAdNetwork : public AdNetwork {
public:
    SimulatedAdNetwork(const Clock& clock, SimulatedAdConfig config = {});

    bool isSupported() const override { return config_.supported; }
    bool supportsInterstitials() const override;
    bool supportsRewarded() const override;
    bool initialise(const std::string& appId) override;

    bool createInterstitial(const std::string& unit) override;
    bool loadInterstitial(const AdRequest& request) override;
    bool isInterstitialLoaded() const override;
    bool showInterstitial() override;

    bool createRewarded(const std::string& unit) override;
    bool loadRewarded(const AdRequest& request) override;
    bool isRewardedLoaded() const override;
    bool showRewarded() override;

    bool createBanner(const std::string& unit) override;
    bool loadBanner(const AdRequest& request) override;
    bool setBannerAlignment(BannerAlign align) override;
    bool showBanner() override;
    bool hideBanner() override;
    bool destroyBanner() override;
    BannerSize bannerSize() const override;

    void poll() override;

    // The test ad on screen, if any.
    std::optional<AdKind> showing() const;
    bool close();
    bool clickThrough();
    // A tap on the loaded banner: it opens, leaves the application and closes again.
    bool tapBanner();
    bool bannerVisible() const { return banner_.visible; }
    BannerAlign bannerAlignment() const { return align_; }
    const std::optional<AdRequest>& lastRequest() const { return lastRequest_; }
    bool initialised() const { return initialised_; }

private:
    enum class State { None, Created, Loading, Loaded, Showing };
    struct Slot {
        AdKind kind;
        State state = State::None;
        std::string unit{};
        double dueMs = 0; // load answer, or auto-close while showing
        double shownAtMs = 0;
        bool visible = false; // banners only
    };
    bool load(Slot& slot, const AdRequest& request);
    bool show(Slot& slot);
    void closeSlot(Slot& slot);
    void queue(AdKind kind, AdEvent::Type type, int code = 0);
    Slot* showingSlot();

    const Clock& clock_;
    SimulatedAdConfig config_;
    bool initialised_ = false;
    Slot interstitial_{AdKind::Interstitial};
    Slot rewarded_{AdKind::Rewarded};
    Slot banner_{AdKind::Banner};
    BannerAlign align_ = BannerAlign::Bottom;
    std::optional<AdRequest> lastRequest_;
    std::vector<AdEvent> pending_;
};

} // namespace platform

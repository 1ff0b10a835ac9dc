#pragma once

#include "platform/Signal.h"

#include <string>
#include <vector>

namespace platform {

enum class AdKind { Interstitial, Rewarded, Banner };

// What the ad network reports about one ad object. Error carries the network's error code.
struct AdEvent {
    enum class Type { Loaded, Error, Opened, Closed, LeftApplication, VideoStarted, Rewarded };
    AdKind kind = AdKind::Interstitial;
    Type type = Type::Loaded;
    int errorCode = 0;
    int rewardAmount = 0;
    std::string rewardType;
};

// Built anew for every load.
struct AdRequest {
    std::string maxContentRating; // "G", "PG", "T", "MA"; empty: the network's default
    bool childDirected = false;
    bool underAgeOfConsent = false;
    std::vector<std::string> testDevices;
};

struct BannerSize {
    int width = 0;
    int height = 0;
};

// The ad-network extension: support queries, initialisation, one interstitial, one rewarded
// video and one banner, each with a unit. Loads and shows report through events, sent from
// poll(); a call that fails at once returns false and sends nothing.
class AdNetwork {
public:
    static constexpr int kErrorInternal = 0;
    static constexpr int kErrorInvalidRequest = 1;
    static constexpr int kErrorNetwork = 2;
    static constexpr int kErrorNoFill = 3;

    enum class BannerAlign { Top, Bottom };

    virtual ~AdNetwork() = default;

    virtual bool isSupported() const = 0;
    virtual bool supportsInterstitials() const = 0;
    virtual bool supportsRewarded() const = 0;
    virtual bool initialise(const std::string& appId) = 0;

    virtual bool createInterstitial(const std::string& unit) = 0;
    virtual bool loadInterstitial(const AdRequest& request) = 0;
    virtual bool isInterstitialLoaded() const = 0;
    virtual bool showInterstitial() = 0;

    virtual bool createRewarded(const std::string& unit) = 0;
    virtual bool loadRewarded(const AdRequest& request) = 0;
    virtual bool isRewardedLoaded() const = 0;
    virtual bool showRewarded() = 0;

    // The banner spans the screen's width, centred horizontally.
    virtual bool createBanner(const std::string& unit) = 0;
    virtual bool loadBanner(const AdRequest& request) = 0;
    virtual bool setBannerAlignment(BannerAlign align) = 0;
    virtual bool showBanner() = 0;
    virtual bool hideBanner() = 0;
    virtual bool destroyBanner() = 0;
    // In pixels; 0 x 0 until a banner has loaded.
    virtual BannerSize bannerSize() const = 0;

    virtual void poll() = 0;

    Signal<const AdEvent&> events;
};

} // namespace platform

#pragma once

#include "reel/Clip.h"

#include <memory>
#include <optional>
#include <string>

namespace shell {

// The consent gate before the first game. It waits for the advertising identifier, starts
// the consent flow one tick later, and when the flow ends applies the limit-ad-tracking
// choice, reports the consent and announces CONSENT_ACQUIRE. Afterwards it is the one place
// to ask for the settled consent.
class BootUp : public reel::Clip {
public:
    static constexpr std::string_view CONSENT_ACQUIRE = "CONSENT_ACQUIRE";
    static constexpr int STAGE_WIDTH = 1280;
    static constexpr int STAGE_HEIGHT = 768;
    // Ticks to wait for the advertising identifier before going on without it.
    static constexpr int kIdWaitTicks = 300;

    // Creates the boot object on the first call; later calls give the same one.
    static std::shared_ptr<BootUp> init();
    // The boot object, or nullptr (with the log line "Call init method first") before init().
    static BootUp* instance();
    // Drops the boot object (tests).
    static void reset();

    bool isInit() const { return isInit_; }
    bool isIBA() const { return isIBA_; }
    bool isCoppa() const;
    bool isCoppaEU() const;
    std::string getContentRating() const;
    const std::optional<std::string>& advertiserId() const { return advertiserId_; }
    bool trackingLimited() const { return tracking_; }
    // The privacy settings button joins with the privacy bar; until then this logs only.
    void addConfigBtn(reel::Container& clip);

private:
    struct Key {};

public:
    explicit BootUp(Key);
    ~BootUp() override;

private:
    void idReceived(reel::Event& e);
    void idWait(reel::Event& e);
    void nextTick(reel::Event& e);
    void initRoot();
    void serverStringLoaded();
    void allFormsClosed();
    void logValues();

    bool isInit_ = false;
    bool isIBA_ = true;
    std::optional<std::string> advertiserId_;
    bool tracking_ = false;
    bool bootStarted_ = true;
    bool waitingTick_ = false;
    bool idKnown_ = false;
    int idTicks_ = 0;
};

} // namespace shell

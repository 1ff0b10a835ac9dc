#pragma once

#include "platform/AppRater.h"
#include "platform/RecordStore.h"
#include "platform/UrlOpener.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

struct SimulatedRaterConfig {
    bool supported = true;
    AppRater::Store store = AppRater::Store::GooglePlay;
    bool inAppReview = false; // true: requestReview() stands in for the dialog
    // The store page; {id} is replaced by the application id.
    std::string storeAddress = "https://play.google.com/store/apps/details?id={id}";
    std::string ownApplicationId = "com.frostychef.game";
};

// The app rater on the desktop. Counters and answers live in the record "appRater" (written at
// each change); days are counted on the wall clock, since they span runs. Its dialog is state
// and events: dialogShowing() until choose() is called; the host draws it.
class SimulatedAppRater : public AppRater {
public:
    enum class Choice { Rate, Later, Never };
    using Now = std::function<std::int64_t()>; // seconds since the epoch

    SimulatedAppRater(RecordStore& records, UrlOpener& opener, SimulatedRaterConfig config = {},
                      Now now = {});

    bool isSupported() const override { return config_.supported; }
    Store installingStore() const override { return config_.store; }
    void setApplicationId(const std::string& id, IdForm form) override;
    void useOwnApplicationId() override;
    void setAutoPrompt(bool on) override { autoPrompt_ = on; }
    void setLaunchesUntilPrompt(int n) override { launchesUntil_ = n; }
    void setDaysUntilPrompt(int days) override { daysUntil_ = days; }
    void setDaysBeforeReminding(int days) override { daysRemind_ = days; }
    void setEventsUntilPrompt(int n) override { eventsUntil_ = n; }
    void setTexts(const RaterTexts& texts) override { texts_ = texts; }

    void countLaunch() override;
    void countEvent() override;
    bool conditionsMet() const override;

    bool inAppReviewAvailable() const override { return config_.supported && config_.inAppReview; }
    void requestReview() override;
    void showDialog() override;
    void openStorePage() override;
    void reset() override;
    void poll() override;

    bool dialogShowing() const { return dialog_; }
    const RaterTexts& texts() const { return texts_; }
    bool choose(Choice choice);
    int launches() const;
    int significantEvents() const;
    const std::string& applicationId() const { return appId_; }
    int reviewsRequested() const { return reviews_; }

private:
    Record& record();
    void save();
    void maybeAutoPrompt();
    void queue(RaterEvent::Type type);

    RecordStore& records_;
    UrlOpener& opener_;
    SimulatedRaterConfig config_;
    Now now_;
    std::string appId_;
    bool autoPrompt_ = false;
    int launchesUntil_ = 2;
    int daysUntil_ = -1;
    int daysRemind_ = 1;
    int eventsUntil_ = 1;
    RaterTexts texts_;
    bool dialog_ = false;
    int reviews_ = 0;
    std::vector<RaterEvent> pending_;
};

} // namespace platform

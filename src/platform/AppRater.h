#pragma once

#include "platform/Signal.h"

#include <string>

namespace platform {

struct RaterTexts {
    std::string title;
    std::string message;
    std::string rate;
    std::string later;
    std::string never;
};

struct RaterEvent {
    enum class Type { DialogShown, RateChosen, LaterChosen, NeverChosen };
    Type type = Type::DialogShown;
};

// The app-rater extension: counts launches and significant events, decides when to ask, shows
// its rating dialog (or the platform's in-app review) and remembers the answers.
class AppRater {
public:
    // Which store installed the app. Unknown: the extension cannot tell.
    enum class Store { GooglePlay, Amazon, AppStore, Other, Unknown };
    // The form an application id is handed over in.
    enum class IdForm { Android, Ios };

    virtual ~AppRater() = default;

    virtual bool isSupported() const = 0;
    virtual Store installingStore() const = 0;
    virtual void setApplicationId(const std::string& id, IdForm form) = 0;
    // Let the extension use the installed application's own id.
    virtual void useOwnApplicationId() = 0;
    virtual void setAutoPrompt(bool on) = 0;
    virtual void setLaunchesUntilPrompt(int n) = 0;
    // -1: no day condition.
    virtual void setDaysUntilPrompt(int days) = 0;
    virtual void setDaysBeforeReminding(int days) = 0;
    virtual void setEventsUntilPrompt(int n) = 0;
    virtual void setTexts(const RaterTexts& texts) = 0;

    virtual void countLaunch() = 0;
    virtual void countEvent() = 0;
    virtual bool conditionsMet() const = 0;

    virtual bool inAppReviewAvailable() const = 0;
    virtual void requestReview() = 0;
    virtual void showDialog() = 0;
    virtual void openStorePage() = 0;
    // Forgets counters and answers.
    virtual void reset() = 0;

    virtual void poll() = 0;

    Signal<const RaterEvent&> events;
};

} // namespace platform

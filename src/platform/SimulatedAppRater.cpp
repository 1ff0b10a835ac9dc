/*
 * Decides when to ask for a rating, and records the answer. Counting a launch or event updates the
 * stored record, saves it and may open the dialog; choose() then closes the dialog and stores an
 * answer that later condition checks read. The thresholds, the application id and the open dialog
 * live only in memory, while counters and answers are kept in the record. Dialog events are queued
 * and reach listeners at the next poll().
 */
#include "platform/SimulatedAppRater.h"

#include "platform/Log.h"
#include "platform/QueryString.h"

#include <chrono>

namespace platform {

namespace {
constexpr const char* kRecord = "appRater";
constexpr std::int64_t kDay = 86400;
} // namespace

SimulatedAppRater::SimulatedAppRater(RecordStore& records, UrlOpener& opener,
                                     SimulatedRaterConfig config, Now now)
    : records_(records), opener_(opener), config_(std::move(config)), now_(std::move(now)),
      appId_(config_.ownApplicationId) {
    // An injected time source lets day counts be driven without waiting; otherwise the system
    // clock supplies whole seconds.
    if (!now_) {
        now_ = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
}

Record& SimulatedAppRater::record() {
    return records_.record(kRecord);
}

void SimulatedAppRater::save() {
    records_.flush(kRecord);
}

void SimulatedAppRater::queue(RaterEvent::Type type) {
    pending_.push_back(RaterEvent{type});
}

void SimulatedAppRater::setApplicationId(const std::string& id, IdForm form) {
    appId_ = id.empty() ? config_.ownApplicationId : id;
    Log::line("[AppRater] application id ", appId_, form == IdForm::Ios ? " (iOS form)" : "");
}

void SimulatedAppRater::useOwnApplicationId() {
    appId_ = config_.ownApplicationId;
}

int SimulatedAppRater::launches() const {
    // The cast is needed because record() is non-const; the method itself only reads.
    auto& rec = const_cast<SimulatedAppRater*>(this)->record();
    return rec.valueOr<int>("launches", 0);
}

int SimulatedAppRater::significantEvents() const {
    auto& rec = const_cast<SimulatedAppRater*>(this)->record();
    return rec.valueOr<int>("events", 0);
}

void SimulatedAppRater::countLaunch() {
    if (!config_.supported) {
        return;
    }
    auto& rec = record();
    // Set once, so the day count runs from the first counted launch and later launches do not
    // restart it.
    if (!rec.has("firstLaunch")) {
        rec.set("firstLaunch", now_());
    }
    rec.set("launches", launches() + 1);
    save();
    maybeAutoPrompt();
}

void SimulatedAppRater::countEvent() {
    if (!config_.supported) {
        return;
    }
    record().set("events", significantEvents() + 1);
    save();
    maybeAutoPrompt();
}

bool SimulatedAppRater::conditionsMet() const {
    if (!config_.supported) {
        return false;
    }
    auto& rec = const_cast<SimulatedAppRater*>(this)->record();
    // Either answer ends prompting for good, until reset() clears the record.
    if (rec.valueOr<bool>("rated", false) || rec.valueOr<bool>("declined", false)) {
        return false;
    }
    // Both thresholds must be reached: by default 2 launches and 1 event, so many launches without
    // an event do not prompt.
    if (launches() < launchesUntil_ || significantEvents() < eventsUntil_) {
        return false;
    }
    std::int64_t now = now_();
    // A negative value turns the day check off. With 3 days and a first launch at 1000000,
    // prompting can start at 1259200. With no launch recorded, the elapsed time counts as zero.
    if (daysUntil_ >= 0) {
        std::int64_t first = rec.valueOr<std::int64_t>("firstLaunch", now);
        if (now - first < daysUntil_ * kDay) {
            return false;
        }
    }
    std::int64_t remindAt = rec.valueOr<std::int64_t>("remindAt", 0);
    return remindAt == 0 || now >= remindAt;
}

void SimulatedAppRater::maybeAutoPrompt() {
    // The open-dialog test stops further counts from queueing another DialogShown while the player
    // has yet to answer.
    if (autoPrompt_ && !dialog_ && conditionsMet()) {
        showDialog();
    }
}

void SimulatedAppRater::requestReview() {
    if (!inAppReviewAvailable()) {
        return;
    }
    ++reviews_;
    Log::line("[AppRater] in-app review requested");
}

void SimulatedAppRater::showDialog() {
    if (!config_.supported || dialog_) {
        return;
    }
    dialog_ = true;
    queue(RaterEvent::Type::DialogShown);
}

bool SimulatedAppRater::choose(Choice choice) {
    if (!dialog_) {
        return false;
    }
    dialog_ = false;
    auto& rec = record();
    switch (choice) {
    case Choice::Rate:
        rec.set("rated", true);
        queue(RaterEvent::Type::RateChosen);
        // The store page opens at once, before listeners receive RateChosen from poll().
        openStorePage();
        break;
    case Choice::Later:
        // Later postpones only: the counters stay, so once this time passes the next counted
        // launch or event can prompt again.
        rec.set("remindAt", now_() + daysRemind_ * kDay);
        queue(RaterEvent::Type::LaterChosen);
        break;
    case Choice::Never:
        rec.set("declined", true);
        queue(RaterEvent::Type::NeverChosen);
        break;
    }
    save();
    return true;
}

void SimulatedAppRater::openStorePage() {
    std::string address = config_.storeAddress;
    auto at = address.find("{id}");
    if (at != std::string::npos) {
        // The 4 is the length of "{id}". The id is escaped so that it fits in a query string, and
        // an address without the marker is opened unchanged.
        address.replace(at, 4, QueryString::escape(appId_));
    }
    opener_.open(address);
}

void SimulatedAppRater::reset() {
    record().clear();
    save();
    dialog_ = false;
}

void SimulatedAppRater::poll() {
    // Taking the batch first means events queued by a listener, such as one that calls choose(),
    // go out at the next poll().
    auto batch = std::move(pending_);
    pending_.clear();
    for (const auto& e : batch) {
        events.emit(e);
    }
}

} // namespace platform

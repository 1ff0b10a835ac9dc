#pragma once

#include <string>
#include <string_view>

namespace reel {

class EventDispatcher;

// An event travelling through dispatchers. Display-list events travel in three phases: capture
// (stage down to the target's parent), target, and bubble (back up, when the event bubbles).
class Event {
public:
    enum class Phase { None, Capture, Target, Bubble };

    // Display list
    static constexpr std::string_view ADDED = "added";                 // bubbles
    static constexpr std::string_view REMOVED = "removed";             // bubbles
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage"; // each object, no bubble
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    // Application lifecycle, dispatched on the stage
    static constexpr std::string_view ACTIVATE = "activate";
    static constexpr std::string_view DEACTIVATE = "deactivate";
    static constexpr std::string_view EXITING = "exiting";
    // Timers
    static constexpr std::string_view TIMER = "timer";
    static constexpr std::string_view TIMER_COMPLETE = "timerComplete";
    // Generic completion (sounds, loads)
    static constexpr std::string_view COMPLETE = "complete";

    explicit Event(std::string_view type, bool bubbles = false, bool cancelable = false)
        : type_(type), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    Phase phase() const { return phase_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    // Stops the event after the listeners of the current object.
    void stopPropagation() { stopped_ = true; }
    // Stops the event at once, even for the remaining listeners of the current object.
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    void preventDefault() {
        if (cancelable_) {
            defaultPrevented_ = true;
        }
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }

private:
    friend class EventDispatcher;

    std::string type_;
    bool bubbles_;
    bool cancelable_;
    Phase phase_ = Phase::None;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopped_ = false;
    bool stoppedNow_ = false;
    bool defaultPrevented_ = false;
};

} // namespace reel

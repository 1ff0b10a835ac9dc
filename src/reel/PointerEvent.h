#pragma once

#include "reel/Event.h"
#include "reel/Point.h"

namespace reel {

class DisplayObject;

// A pointer (mouse or touch) event. All pointer events bubble except roll over and roll out.
class PointerEvent : public Event {
public:
    static constexpr std::string_view DOWN = "pointerDown";
    static constexpr std::string_view UP = "pointerUp";
    static constexpr std::string_view CLICK = "click";
    static constexpr std::string_view MOVE = "pointerMove";
    static constexpr std::string_view OVER = "pointerOver";
    static constexpr std::string_view OUT = "pointerOut";
    static constexpr std::string_view ROLL_OVER = "rollOver";
    static constexpr std::string_view ROLL_OUT = "rollOut";

    PointerEvent(std::string_view type, Point stagePoint, bool bubbles = true)
        : Event(type, bubbles), stage_(stagePoint) {}

    Point stagePoint() const { return stage_; }
    double stageX() const { return stage_.x; }
    double stageY() const { return stage_.y; }
    // The point in the space of the object whose listener runs.
    Point localPoint() const;

private:
    Point stage_;
};

} // namespace reel

#pragma once

#include "reel/Event.h"

#include <memory>

namespace reel {
class DisplayObject;
}

namespace steps {

// The swing effect: a carried hand or tool tilts the way it moves and settles upright. One clip
// at a time, for the whole process.
class ShakeHelp {
public:
    static ShakeHelp& getInstance();

    // Ends the current clip's swing and swings this one, at rest where it stands now.
    void setShakeData(const std::shared_ptr<reel::DisplayObject>& clip);
    // Stops swinging and forgets the clip; its rotation stays as it is.
    void stop();
    // Puts the clip upright, stops swinging and forgets it.
    void dispose();

    double velocity() const { return velocity_; }
    double rest() const { return rest_; }

    static constexpr double kFollow = 0.8;
    static constexpr double kDamping = 0.4;

private:
    ShakeHelp() = default;
    void onFrame(reel::Event& e);
    void unwatch();

    std::weak_ptr<reel::DisplayObject> clip_;
    double rest_ = 0;
    double velocity_ = 0;
};

} // namespace steps

#pragma once

#include "app/InputScript.h"
#include "framework/Gesture.h"

#include <random>
#include <vector>

namespace app {

// Turns a gesture into timed input as a child would make it: pointer presses, moves and
// releases spread over ticks, and accelerometer readings for shaking and tilting.
//  - tap: press, release on the next tick;
//  - drag: press on the item's pick-up point, 20 to 40 moves to the drop point, release there;
//  - trace: press at the first point, moves through every point in order (at most 16 units
//    apart; two points up to 32 units apart are one move), release at the last, then the
//    finger leaves the screen (a move off the stage);
//  - rub: press inside the area, back-and-forth moves inside it (a few more than asked), release;
//  - touch: each point pressed and released in turn;
//  - shake: a burst of strong sideways readings of alternating sign, then the device at rest;
//  - tilt: the device held at the angle (sideways gravity sin(angle)) for a second, then level;
//  - choose: a tap on one of the points, picked by the seeded random choice;
//  - a gesture with alternatives: one of them (itself included), picked by the seed.
class GesturePlayer {
public:
    explicit GesturePlayer(unsigned seed) : random_(seed) {}

    // The events of one performance, starting at `tick`, in tick order.
    std::vector<InputScript::Event> play(const framework::Gesture& gesture, long tick);
    // For choose, or a gesture with alternatives: the index picked by the last play(), else -1.
    int lastChoice() const { return lastChoice_; }

private:
    int between(int low, int high);

    std::mt19937 random_;
    int lastChoice_ = -1;
};

} // namespace app

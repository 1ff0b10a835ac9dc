#pragma once

#include "framework/Gesture.h"

#include <optional>

namespace framework {

// Implemented by every display object that waits for the player (interaction components, steps'
// scene controls). While it waits, gesture() says what completes the wait; otherwise nullopt.
// The robot and the display-list dump find these by walking the stage.
class GestureSource {
public:
    virtual ~GestureSource() = default;
    virtual std::optional<Gesture> gesture() const = 0;
    bool waiting() const { return gesture().has_value(); }
};

} // namespace framework

#pragma once

#include "app/InputScript.h"

#include <functional>
#include <string>

namespace app {

class Game;

// Hands scripted input and keys to the game the same way in every host.
class InputDelivery {
public:
    using Screenshot = std::function<void(const std::string&)>;

    // Delivers one scripted event; false when the game is to end (exiting, or an unprevented
    // back key).
    static bool deliver(Game& game, const InputScript::Event& e, const Screenshot& shot);
    // A key press: false when it was the back key and no listener prevented leaving.
    static bool keyDown(Game& game, const std::string& name);
    // One accelerometer reading, in g, for the scripted accelerometer.
    static void accelerometer(Game& game, double x, double y, double z);
};

} // namespace app

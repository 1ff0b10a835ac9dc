/*
 * Turns one timed script event into calls on the stage, the platform services or the dump and
 * screenshot writers. `deliver` picks the branch by the event's kind, and its result tells the
 * caller whether the game goes on. A kind it doesn't know changes nothing and gives true.
 */
#include "app/InputDelivery.h"

#include "app/Game.h"
#include "app/TreeDump.h"
#include "platform/Log.h"
#include "reel/KeyEvent.h"

namespace app {

bool InputDelivery::keyDown(Game& game, const std::string& name) {
    bool proceed = game.stage().keyDown(name);
    // Both must hold to leave: a back key whose default a listener prevented comes back false from
    // the stage, and the game goes on.
    if (proceed && name == reel::KeyEvent::BACK) {
        platform::Log::line("[host] back key: leaving the game");
        return false;
    }
    return true;
}

void InputDelivery::accelerometer(Game& game, double x, double y, double z) {
    platform::Services* services = game.services();
    if (services == nullptr || services->scriptedAccelerometer() == nullptr) {
        platform::Log::line("[host] accelerometer reading ignored: the device has its own");
        return;
    }
    services->scriptedAccelerometer()->push(x, y, z);
}

bool InputDelivery::deliver(Game& game, const InputScript::Event& e, const Screenshot& shot) {
    reel::Stage& stage = game.stage();
    if (e.kind == "down") {
        stage.pointerDown({e.x, e.y});
    } else if (e.kind == "move") {
        stage.pointerMove({e.x, e.y});
    } else if (e.kind == "up") {
        stage.pointerUp({e.x, e.y});
    } else if (e.kind == "key") {
        // The answer waits until the release is sent, so the stage gets press and release even
        // when the back key ends the game.
        bool go = keyDown(game, e.text);
        stage.keyUp(e.text);
        return go;
    } else if (e.kind == "activate") {
        stage.lifecycle(reel::Event::ACTIVATE);
    } else if (e.kind == "deactivate") {
        stage.lifecycle(reel::Event::DEACTIVATE);
    } else if (e.kind == "exiting") {
        return false;
    } else if (e.kind == "accel") {
        accelerometer(game, e.x, e.y, e.z);
    } else if (e.kind == "dump") {
        TreeDump::write(stage, e.text);
    } else if (e.kind == "screenshot") {
        // Calling an empty std::function would throw.
        if (shot) {
            shot(e.text);
        } else {
            platform::Log::line("[host] screenshot ", e.text, ": no picture in this run");
        }
    }
    return true;
}

} // namespace app

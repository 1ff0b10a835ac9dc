#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace reel {
class DisplayObject;
class Stage;
} // namespace reel

namespace app {

// The display list as JSON, read through the runtime's public API only: nothing is built, no
// script runs. Every node has name, symbol, class, kind, visible, alpha, mouse, bounds (its
// visible extent in stage units) and children; clips add their timeline, text fields their
// layout, and objects that wait for the player their gesture. Format: docs/command-line.md.
class TreeDump {
public:
    // One object and everything under it.
    static nlohmann::json node(const reel::DisplayObject& object);
    // The whole run: tick, step, game state and the stage.
    static nlohmann::json document(reel::Stage& stage);
    // Writes document() to a file; false (logged) when it cannot be written.
    static bool write(reel::Stage& stage, const std::string& file);
};

} // namespace app

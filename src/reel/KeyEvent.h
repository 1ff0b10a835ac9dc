#pragma once

#include "reel/Event.h"

#include <string>

namespace reel {

// A key press or release, dispatched on the stage. Keys are named: "back", "menu", "search",
// or an ordinary key name ("a", "space", "left", ...). Cancelable: a listener that calls
// preventDefault() on "back" keeps the host from its default action (leaving the game).
class KeyEvent : public Event {
public:
    static constexpr std::string_view KEY_DOWN = "keyDown";
    static constexpr std::string_view KEY_UP = "keyUp";
    static constexpr std::string_view BACK = "back";
    static constexpr std::string_view MENU = "menu";
    static constexpr std::string_view SEARCH = "search";

    KeyEvent(std::string_view type, std::string key)
        : Event(type, true, true), key_(std::move(key)) {}

    const std::string& key() const { return key_; }

private:
    std::string key_;
};

} // namespace reel

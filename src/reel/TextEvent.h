#pragma once

#include "reel/Event.h"

#include <string>

namespace reel {

// A text field event: "link" when a click lands on a link whose address starts with "event:";
// text() is the rest of the address. It bubbles.
class TextEvent : public Event {
public:
    static constexpr std::string_view LINK = "link";

    TextEvent(std::string_view type, std::string text)
        : Event(type, true), text_(std::move(text)) {}

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

} // namespace reel

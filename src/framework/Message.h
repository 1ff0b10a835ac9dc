#pragma once

#include "reel/Event.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace framework {

// A message of the bus: a name, an optional data value and an optional data type text.
class Message : public reel::Event {
public:
    using Data = std::variant<std::monostate, int, double, bool, std::string>;

    static constexpr std::string_view NEXT_GAME = "NEXT_GAME";
    static constexpr std::string_view MENU_CHANGE = "MENU_CHANGE";
    static constexpr std::string_view MORE_GAME = "MORE_GAME";
    static constexpr std::string_view MID_LOADING = "MID_LOADING";
    static constexpr std::string_view PROGRESS_STEP = "PROGRESS_STEP";
    static constexpr std::string_view SKIP_GAME = "SKIP_GAME";
    static constexpr std::string_view SKIP_STEP = "SKIP_STEP";
    static constexpr std::string_view VISIBLE_NEXT = "VISIBLE_NEXT";

    Message(std::string_view name, Data data = {}, std::string dataType = {},
            std::string forward = {})
        : Event(name), data_(std::move(data)), dataType_(std::move(dataType)),
          forward_(std::move(forward)) {}

    const std::string& name() const { return type(); }
    const Data& data() const { return data_; }
    bool hasData() const { return !std::holds_alternative<std::monostate>(data_); }
    // The data as a whole number, when it is one (an int, or a double with no fraction within
    // the int range; a whole number beyond it is refused with a log line).
    std::optional<int> intData() const;
    std::optional<bool> boolData() const;
    const std::string& dataType() const { return dataType_; }
    // MID_LOADING only: the name of the message to forward.
    const std::string& forwardName() const { return forward_; }

private:
    Data data_;
    std::string dataType_;
    std::string forward_;
};

} // namespace framework

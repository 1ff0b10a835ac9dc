#pragma once

#include <string>
#include <string_view>

namespace reel {
class EventDispatcher;
}

namespace steps {

// A cutting tool: a clip the player cuts with one downward stroke. It dispatches CUT_DOWN on
// itself when a cut succeeds.
class IGoodCut {
public:
    static constexpr std::string_view CUT_DOWN = "cutDown";

    virtual ~IGoodCut() = default;
    // Arms the tool: back to its uncut frame, its host stopped, waiting for a press.
    virtual void structInit() = 0;
    // The library sound a successful cut plays.
    virtual void cutWithMusic(const std::string& musicName = "cutMusic") = 0;
    // Where CUT_DOWN is dispatched (the tool itself).
    virtual reel::EventDispatcher& cutEvents() = 0;
};

} // namespace steps

#pragma once

#include "app/InputQueue.h"
#include "platform/ManualClock.h"

#include <functional>
#include <optional>

namespace app {

class Game;

// Runs the game with no window and no audio device on a virtual clock: each tick advances it by
// 1000/30 ms. Ticks run as fast as they can, except while `busy` says a request is in flight or
// the stage's render support is making the next scene's hit masks; then they keep to real time
// so that server answers, time-outs and work made ahead keep their meaning.
class HeadlessHost {
public:
    HeadlessHost(Game& game, platform::ManualClock& clock) : game_(game), clock_(clock) {}

    void setInput(const InputScript& script) { queue_.add(script); }
    // Timed input, the script's and the robot's, delivered at step 1 of its tick.
    InputQueue& queue() { return queue_; }
    void setBusy(std::function<bool()> busy) { busy_ = std::move(busy); }
    // Extra work at the start of every tick (platform polling).
    void setPoll(std::function<void()> poll) { poll_ = std::move(poll); }
    // Told the game thread's time of each tick (input delivery and the stage's tick), in ms.
    void setFrameTimer(std::function<void(double)> timer) { frameTimer_ = std::move(timer); }
    // Called for "screenshot FILE" lines and at the end of the run with --screenshot.
    void setScreenshot(std::function<void(const std::string&)> shot) { shot_ = std::move(shot); }

    // Runs `frames` ticks (forever when empty) or until the game exits. Returns the exit code.
    int run(std::optional<long> frames);

private:
    Game& game_;
    platform::ManualClock& clock_;
    InputQueue queue_;
    std::function<bool()> busy_;
    std::function<void()> poll_;
    std::function<void(const std::string&)> shot_;
    std::function<void(double)> frameTimer_;
    bool exiting_ = false;
};

} // namespace app

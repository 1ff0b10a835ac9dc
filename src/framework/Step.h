#pragma once

namespace reel {
class Clip;
}

namespace framework {

// One scene of the game, run on the main scene clip. Made by the step controller from the
// class the step factory names, played, and disposed when the controller moves on.
class Step {
public:
    virtual ~Step() = default;
    // Starts the step; its scene clip is main's child "stepMC".
    virtual void play(reel::Clip& main) = 0;
    // Progress units of the step (0 for the home and end steps, 9 for the others).
    virtual int singleTotalStep() const = 0;
    // Releases what play attached.
    virtual void dispose() = 0;
};

} // namespace framework

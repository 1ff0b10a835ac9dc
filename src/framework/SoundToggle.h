#pragma once

#include "reel/Clip.h"

namespace framework {

// The player's sound switch on the main scene clip (`btnSound`): frame 1 shows sound on, frame
// 2 sound off. When it first appears the game's sound is set to what it shows (this starts the
// background music); a tap switches the sound controller and the frame with it.
class SoundToggle : public reel::Clip {
protected:
    void attached() override;

private:
    void onClick(reel::Event& e);

    bool shown_ = false;
};

} // namespace framework

#pragma once

#include "reel/Clip.h"

namespace shell {

// The mixer scene: the chosen flavours show on its items at frames 57, 58, 69, 118, 119 and
// 179.
class MixerScene : public reel::Clip {
protected:
    void attached() override;
};

} // namespace shell

#pragma once

#include "reel/Clip.h"

namespace shell {

// The painting scene: it plays from frame 1; at frame 49 it stops and the brush `gensui`
// follows the pointer, centred on it; at frame 52 it stops.
class PaintScene : public reel::Clip {
protected:
    void attached() override;

private:
    void brushFollows();
};

} // namespace shell

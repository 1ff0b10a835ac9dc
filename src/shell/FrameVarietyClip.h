#pragma once

#include "reel/Clip.h"

namespace shell {

// The same art showing a different frame depending on the length of the clip it is placed in:
// on its frame 1 it shows frame (host's frame count mod its own frame count) + 1.
class FrameVarietyClip : public reel::Clip {
public:
    // The frame shown for a host of `hostFrames` frames.
    static int frameFor(int hostFrames, int ownFrames);

protected:
    void attached() override;
};

} // namespace shell

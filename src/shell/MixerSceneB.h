#pragma once

#include "reel/Clip.h"

namespace shell {

// The second mixer scene: the chosen flavour shows on good_2 at frame 57.
class MixerSceneB : public reel::Clip {
protected:
    void attached() override;
};

} // namespace shell

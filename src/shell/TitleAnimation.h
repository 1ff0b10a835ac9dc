#pragma once

#include "reel/Clip.h"

namespace shell {

// The title animation behind the preloader: it notes in the log when it reaches its "ready"
// label and holds its last frame.
class TitleAnimation : public reel::Clip {
protected:
    void attached() override;
};

} // namespace shell

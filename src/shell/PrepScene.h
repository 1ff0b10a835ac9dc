#pragma once

#include "reel/Clip.h"

namespace shell {

// The preparation scene: it stops at frames 85 and 340, and hides its hint hands at 208.
class PrepScene : public reel::Clip {
protected:
    void attached() override;
};

} // namespace shell

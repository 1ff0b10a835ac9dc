#pragma once

#include "reel/Clip.h"

namespace shell {

// Decoration that taps pass through: on its frame 1 it and all its children stop taking
// pointer events.
class InertDecorClip : public reel::Clip {
protected:
    void attached() override;
};

} // namespace shell

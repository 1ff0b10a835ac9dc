#pragma once

#include "reel/Clip.h"

namespace shell {

// A scene wrapper that depends on the dessert base: on its frame 1 it shows frame 2 for the
// fourth base ("par0" = 4), else frame 1.
class Stage3Clip : public reel::Clip {
protected:
    void attached() override;
};

} // namespace shell

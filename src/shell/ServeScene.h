#pragma once

#include "reel/Clip.h"

namespace shell {

// The serve scene: the bowls fill with the ingredients chosen earlier, at frames 1, 4, 20, 21,
// 37 and 38, through clip paths; a path that finds nothing is logged and skipped. It stops at
// frame 139.
class ServeScene : public reel::Clip {
protected:
    void attached() override;
};

} // namespace shell

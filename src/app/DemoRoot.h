#pragma once

#include "reel/Clip.h"

namespace app {

// The demo library's root: logs when its timeline reaches the "ready" label.
class DemoRoot : public reel::Clip {
protected:
    void attached() override;
};

} // namespace app

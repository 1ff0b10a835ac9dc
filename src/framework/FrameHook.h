#pragma once

#include "framework/DeferredAction.h"

#include <string>

namespace reel {
class Clip;
}

namespace framework {

// Runs an action when a clip reaches a frame: a label, or a frame slot counted from 0 (so the
// clip's frame count − 1 is its last frame). A hook fires each time the clip enters its frame
// and lives as long as the clip. A label the clip does not have is logged; the hook never fires.
class FrameHook {
public:
    static void hook(reel::Clip& clip, const std::string& label, DeferredAction action);
    static void hook(reel::Clip& clip, int slot, DeferredAction action);
};

} // namespace framework

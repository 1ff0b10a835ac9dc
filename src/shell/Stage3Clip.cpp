/*
 * Picks the frame from par0 when frame 1 runs; an unset par0 compares unequal to 4 and so gives
 * frame 1.
 */
#include "shell/Stage3Clip.h"

#include "steps/DataVo.h"

namespace shell {

void Stage3Clip::attached() {
    addFrameScript(0, [this] { gotoAndStop(steps::DataVo::get("par0") == 4 ? 2 : 1); });
}

} // namespace shell

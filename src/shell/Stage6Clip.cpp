/*
 * Rests on frame 2 when par0 holds 4, and on frame 1 for another value or none.
 */
#include "shell/Stage6Clip.h"

#include "steps/DataVo.h"

namespace shell {

void Stage6Clip::attached() {
    addFrameScript(0, [this] { gotoAndStop(steps::DataVo::get("par0") == 4 ? 2 : 1); });
}

} // namespace shell

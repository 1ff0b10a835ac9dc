#include "shell/Loading.h"

namespace shell {

void Loading::attached() {
    addFrameScript(0, [this] {
        stop();
        // The game text service joins here: IDS_TR_LOADING into `loading` (one line, setY,
        // caseUp) and IDS_TR_PLEASE_WAIT into `wait` (one line), through its shared instance.
    });
}

} // namespace shell

/*
 * Resolves the key and its stored value each time frame 1 runs, so a later visit shows a choice
 * changed since. Only a stored value reaches VariantFrame; the other paths stop here.
 */
#include "shell/VariantClip.h"

#include "platform/Log.h"
#include "steps/DataVo.h"
#include "steps/VariantFrame.h"

namespace shell {

void VariantClip::attached() {
    addFrameScript(0, [this] {
        std::string key = keyNow();
        if (key.empty()) {
            stop();
            return;
        }
        auto value = steps::DataVo::get(key);
        if (!value) {
            platform::Log::line("[variant] ", name(), ": no ", key, " stored; frame 1 is shown");
            stop();
            return;
        }
        steps::VariantFrame::show(*this, *value, key);
    });
}

} // namespace shell

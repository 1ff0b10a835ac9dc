/*
 * Passes itself to the consent boot on frame 1; with no boot instance it just logs that no button
 * is added.
 */
#include "shell/PrivacyTextClip.h"

#include "platform/Log.h"
#include "shell/BootUp.h"

namespace shell {

void PrivacyTextClip::attached() {
    addFrameScript(0, [this] {
        if (auto* boot = BootUp::instance()) {
            boot->addConfigBtn(*this);
        } else {
            platform::Log::line("[PrivacyTextClip] no consent boot: no privacy settings button");
        }
    });
}

} // namespace shell

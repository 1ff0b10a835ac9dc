/*
 * Reads the device once, at construction: without platform services the system code stays empty
 * and the identifier keeps "none".
 */
#include "privacy/PlatformPrivacy.h"

#include "platform/Services.h"

namespace privacy {

PlatformPrivacy::PlatformPrivacy() : applicationID("none") {
    if (auto* services = platform::Services::current()) {
        platformOS = services->device().runtimeVersion().substr(0, 3);
        auto id = services->device().applicationId();
        if (!id.empty()) {
            applicationID = id;
        }
    }
}

} // namespace privacy

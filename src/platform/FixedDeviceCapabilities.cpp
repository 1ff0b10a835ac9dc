#include "platform/FixedDeviceCapabilities.h"

#include "platform/Log.h"

namespace platform {

FixedDeviceCapabilities::FixedDeviceCapabilities(CapabilitiesConfig config) : config_(config) {
    if (!(config_.screenInches > 0 && config_.screenInches < 100)) {
        Log::line("[Device] screen size of ", config_.screenInches, " inches is not valid; 10.1");
        config_.screenInches = 10.1;
    }
}

} // namespace platform

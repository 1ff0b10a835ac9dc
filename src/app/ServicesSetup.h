#pragma once

#include "app/Options.h"
#include "platform/ServicesConfig.h"

#include <string>

namespace app {

// Turns the command line into the platform services' configuration.
class ServicesSetup {
public:
    static platform::ServicesConfig configFrom(const Options& options,
                                               const std::string& assetsDir);
};

} // namespace app

#pragma once

#include <string>

namespace privacy {

// What the consent server is told about the platform: the three-letter system code (the first
// three characters of the runtime version) and the app's store identifier ("none" when the
// platform reports none).
class PlatformPrivacy {
public:
    PlatformPrivacy();
    std::string platformOS;
    std::string applicationID;
};

} // namespace privacy

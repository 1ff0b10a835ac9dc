/*
 * Logs and records an address only after isOpenable accepts it; a refusal is logged without the
 * address.
 */
#include "platform/LoggingUrlOpener.h"

#include "platform/Log.h"

namespace platform {

bool LoggingUrlOpener::open(const std::string& address) {
    if (!isOpenable(address)) {
        Log::line("[open] refused an address that is not a web or store address");
        return false;
    }
    Log::line("[open] ", address);
    opened_.push_back(address);
    return true;
}

} // namespace platform

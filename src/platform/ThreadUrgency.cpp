#include "platform/ThreadUrgency.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

bool ThreadUrgency::lower(int steps) {
    // On Linux a thread's niceness is its own: PRIO_PROCESS with a thread id sets only it.
    auto self = static_cast<id_t>(::gettid());
    errno = 0;
    int now = ::getpriority(PRIO_PROCESS, self);
    if ((now == -1 && errno != 0) || ::setpriority(PRIO_PROCESS, self, now + steps) != 0) {
        Log::line("[thread] the thread keeps its urgency: ", std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace platform

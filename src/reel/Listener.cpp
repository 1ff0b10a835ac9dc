#include "reel/Listener.h"

#include <atomic>

namespace reel {

std::uint64_t Listener::nextId() {
    // Identities only; never reset, so two live listeners never share one.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace reel

#pragma once

#include <cstdint>

namespace platform {

// A handle to one playing sound. An empty handle (no channel) is what play() gives when the
// sound is missing or every channel is busy; every operation on it, or on a handle whose sound
// has ended, is a harmless no-op.
struct SoundChannel {
    int index = -1;
    std::uint32_t generation = 0;

    bool valid() const { return index >= 0; }
    explicit operator bool() const { return valid(); }
    bool operator==(const SoundChannel&) const = default;
};

} // namespace platform

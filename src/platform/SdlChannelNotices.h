#pragma once

#include "platform/Mixer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

// Where the audio thread leaves "channel finished" notices for the audio mixer to collect on
// the game thread. The audio library's finish hook carries no context, so this is the one
// process-wide place it can reach.
class SdlChannelNotices {
public:
    // The index of the music stream's notices, after the channels'.
    static constexpr int kStream = Mixer::kChannels;

    static SdlChannelNotices& instance();

    // Only one audio mixer holds the device at a time.
    bool claimDevice() { return !deviceTaken_.exchange(true); }
    void releaseDevice() { deviceTaken_ = false; }

    void setGeneration(int channel, std::uint32_t generation);
    // Called on the audio thread.
    void finished(int channel);
    std::vector<std::pair<int, std::uint32_t>> take();

private:
    SdlChannelNotices() = default;
    std::array<std::atomic<std::uint32_t>, Mixer::kChannels + 1> generations_{};
    std::atomic<bool> deviceTaken_{false};
    std::mutex mutex_;
    std::vector<std::pair<int, std::uint32_t>> notices_;
};

} // namespace platform

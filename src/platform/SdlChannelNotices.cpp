/*
 * Passes finish notices between threads: setGeneration() marks what a channel plays, finished()
 * pairs the channel with that mark, and take() empties the list.
 */
#include "platform/SdlChannelNotices.h"

namespace platform {

SdlChannelNotices& SdlChannelNotices::instance() {
    static SdlChannelNotices notices;
    return notices;
}

void SdlChannelNotices::setGeneration(int channel, std::uint32_t generation) {
    if (channel >= 0 && channel <= kStream) {
        generations_[static_cast<std::size_t>(channel)].store(generation);
    }
}

void SdlChannelNotices::finished(int channel) {
    if (channel < 0 || channel > kStream) {
        return;
    }
    auto generation = generations_[static_cast<std::size_t>(channel)].load();
    std::lock_guard lock(mutex_);
    notices_.emplace_back(channel, generation);
}

std::vector<std::pair<int, std::uint32_t>> SdlChannelNotices::take() {
    std::vector<std::pair<int, std::uint32_t>> out;
    std::lock_guard lock(mutex_);
    // The swap keeps the lock short and leaves an empty list, so each notice is delivered once.
    out.swap(notices_);
    return out;
}

} // namespace platform

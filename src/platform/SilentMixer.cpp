/*
 * Runs sounds as timers instead of audio: play() claims a free slot and works out when the sound
 * would end, and poll() frees the slots whose time has come and runs their callbacks. A channel
 * handle pairs a slot index with the generation it was issued under, so a handle to a finished or
 * replaced play matches nothing. A sound past its end still counts as playing until the next
 * poll().
 */
#include "platform/SilentMixer.h"

#include "platform/Log.h"

#include <algorithm>
#include <vector>

namespace platform {

SilentMixer::SilentMixer(const Clock& clock, std::filesystem::path soundFolder)
    : clock_(clock), library_(std::move(soundFolder)) {}

SoundChannel SilentMixer::play(const std::string& name, int playCount,
                               std::function<void()> onComplete) {
    auto file = library_.find(name);
    if (!file) {
        return {};
    }
    // Lengths are kept by name, so a file is measured only until one read succeeds; a failed read
    // is not remembered and is tried again.
    auto known = lengths_.find(name);
    if (known == lengths_.end()) {
        auto length = SoundLibrary::lengthMs(*file);
        if (!length) {
            Log::line("[Sound] cannot read sound ", file->string());
            return {};
        }
        known = lengths_.emplace(name, *length).first;
    }
    int count = SoundLibrary::playCount(name, playCount);
    for (int i = 0; i < kChannels; ++i) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        if (s.active) {
            continue;
        }
        s.generation += 1;
        s.active = true;
        s.endless = count == kEndless;
        // A 400 ms sound with a count of 3, started at 1000, ends at 2200. For an endless play
        // poll() ignores this value.
        s.endMs = clock_.nowMs() + known->second * count;
        s.volume = 1.0;
        s.onComplete = std::move(onComplete);
        return SoundChannel{i, s.generation};
    }
    Log::line("[Sound] no channel free for ", name);
    return {};
}

SilentMixer::Slot* SilentMixer::slot(SoundChannel channel) {
    if (channel.index < 0 || channel.index >= kChannels) {
        return nullptr;
    }
    Slot& s = slots_[static_cast<std::size_t>(channel.index)];
    return (s.active && s.generation == channel.generation) ? &s : nullptr;
}

const SilentMixer::Slot* SilentMixer::slot(SoundChannel channel) const {
    return const_cast<SilentMixer*>(this)->slot(channel);
}

void SilentMixer::setOnComplete(SoundChannel channel, std::function<void()> onComplete) {
    if (auto* s = slot(channel)) {
        s->onComplete = std::move(onComplete);
    }
}

bool SilentMixer::isPlaying(SoundChannel channel) const {
    return slot(channel) != nullptr;
}

void SilentMixer::setVolume(SoundChannel channel, double volume) {
    if (auto* s = slot(channel)) {
        s->volume = std::clamp(volume, 0.0, 1.0);
    }
}

double SilentMixer::volume(SoundChannel channel) const {
    const auto* s = slot(channel);
    return s ? s->volume : 0.0;
}

void SilentMixer::stop(SoundChannel channel) {
    if (auto* s = slot(channel)) {
        s->active = false;
        // A stopped play drops its callback without running it.
        s->onComplete = nullptr;
    }
}

void SilentMixer::stopAll() {
    for (auto& s : slots_) {
        s.active = false;
        s.onComplete = nullptr;
    }
}

void SilentMixer::setMasterVolume(double volume) {
    master_ = std::clamp(volume, 0.0, 1.0);
}

void SilentMixer::poll() {
    double now = clock_.nowMs();
    // Callbacks run only after the scan, when the finished slots are already free, so a callback
    // may call play() and reuse one.
    std::vector<std::pair<double, std::function<void()>>> done;
    for (auto& s : slots_) {
        if (s.active && !s.endless && s.endMs <= now) {
            s.active = false;
            done.emplace_back(s.endMs, std::move(s.onComplete));
            s.onComplete = nullptr;
        }
    }
    // Ends at 900 and 700 found in one poll complete as 700, then 900; ties keep slot order.
    std::stable_sort(done.begin(), done.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [end, fn] : done) {
        if (fn) {
            fn();
        }
    }
}

} // namespace platform

#pragma once

#include "platform/Clock.h"
#include "platform/Mixer.h"
#include "platform/SoundLibrary.h"

#include <array>
#include <functional>
#include <map>

namespace platform {

// The headless host's mixer: the same channels as the audio mixer, no sound. A play completes
// when its sound's real length times the play count has passed on the clock; an endless play
// never completes.
class SilentMixer : public Mixer {
public:
    SilentMixer(const Clock& clock, std::filesystem::path soundFolder);

    SoundChannel play(const std::string& name, int playCount = 1,
                      std::function<void()> onComplete = {}) override;
    void setOnComplete(SoundChannel channel, std::function<void()> onComplete) override;
    bool hasSound(const std::string& name) const override { return library_.has(name); }
    bool isPlaying(SoundChannel channel) const override;
    void setVolume(SoundChannel channel, double volume) override;
    double volume(SoundChannel channel) const override;
    void stop(SoundChannel channel) override;
    void stopAll() override;
    void setMasterVolume(double volume) override;
    double masterVolume() const override { return master_; }
    void poll() override;

private:
    struct Slot {
        std::uint32_t generation = 0;
        bool active = false;
        bool endless = false;
        double endMs = 0;
        double volume = 1.0;
        std::function<void()> onComplete;
    };
    Slot* slot(SoundChannel channel);
    const Slot* slot(SoundChannel channel) const;

    const Clock& clock_;
    SoundLibrary library_;
    std::map<std::string, double> lengths_;
    std::array<Slot, kChannels> slots_;
    double master_ = 1.0;
};

} // namespace platform

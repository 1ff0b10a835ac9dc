#pragma once

#include "platform/SoundChannel.h"

#include <functional>
#include <string>

namespace platform {

// Sound playback: library sounds by class name (assets/sounds/NAME.ogg or NAME.wav), played on
// a fixed set of channels. A sound's completion is announced on the game thread inside poll(),
// once, after its last play; a sound that is stopped, or that plays endlessly, never completes.
class Mixer {
public:
    // playCount: how many times in a row, 1 to 2^31-1; kEndless (0) plays until stopped.
    static constexpr int kEndless = 0;
    static constexpr int kChannels = 16;

    virtual ~Mixer() = default;

    // Starts a sound. A missing sound logs one line and gives no channel; so does a full mixer.
    virtual SoundChannel play(const std::string& name, int playCount = 1,
                              std::function<void()> onComplete = {}) = 0;
    virtual void setOnComplete(SoundChannel channel, std::function<void()> onComplete) = 0;
    // Whether the sound library has the sound (no log line).
    virtual bool hasSound(const std::string& name) const = 0;
    virtual bool isPlaying(SoundChannel channel) const = 0;
    // 0 to 1, clamped.
    virtual void setVolume(SoundChannel channel, double volume) = 0;
    virtual double volume(SoundChannel channel) const = 0;
    virtual void stop(SoundChannel channel) = 0;
    virtual void stopAll() = 0;
    // Global volume over every channel, 0 to 1.
    virtual void setMasterVolume(double volume) = 0;
    virtual double masterVolume() const = 0;
    // Delivers completions.
    virtual void poll() = 0;
};

} // namespace platform

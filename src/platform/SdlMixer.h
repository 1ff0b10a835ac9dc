#pragma once

#include "platform/Mixer.h"
#include "platform/SoundLibrary.h"

#include <array>
#include <map>
#include <string>

struct Mix_Chunk;

namespace platform {

// The audio mixer on the desktop's sound device. Sounds are decoded at their first play and
// kept. The device is asked for quietly; if it cannot be opened (or another audio mixer already
// holds it) isOpen() is false, failure() says why, and every play gives no channel.
class SdlMixer : public Mixer {
public:
    explicit SdlMixer(std::filesystem::path soundFolder);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool isOpen() const { return open_; }
    const std::string& failure() const { return failure_; }

    // Holds the sound system from the calling thread, quietly, so that a mixer made on another
    // thread only opens the device, and a failed open does not wait for the sound system's own
    // threads to end. Each hold is released once.
    static void holdSoundSystem();
    static void releaseSoundSystem();
    // Frees what the sound system keeps for a thread it did not make; the thread's last call.
    static void threadDone();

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
        double volume = 1.0;
        std::function<void()> onComplete;
    };
    Slot* slot(SoundChannel channel);
    const Slot* slot(SoundChannel channel) const;
    Mix_Chunk* chunk(const std::string& name);

    SoundLibrary library_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::array<Slot, kChannels> slots_;
    double master_ = 1.0;
    bool open_ = false;
    std::string failure_;
    bool reportedClosed_ = false;
};

} // namespace platform

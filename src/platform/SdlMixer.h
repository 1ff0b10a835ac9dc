#pragma once

#include "platform/Mixer.h"
#include "platform/SoundLibrary.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace platform {

// The audio mixer on the desktop's sound device. Sounds are decoded on a thread of the mixer's
// own at their first play, and kept: the call that asks for a sound not decoded yet gets its
// channel at once, and the sound starts on the poll after its decoding is done (a one-shot sound
// whose decoding took over kLateMs is not started late; it completes instead, as does one that
// cannot be decoded). The device is asked for quietly; if it cannot be opened (or another audio
// mixer already holds it) isOpen() is false, failure() says why, and every play gives no channel.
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
    static constexpr std::uint32_t kLateMs = 1000;

    struct Slot {
        std::uint32_t generation = 0;
        bool active = false;
        double volume = 1.0;
        std::function<void()> onComplete;
        std::string waitsFor; // the sound it starts once decoded; "" when started
        int loops = 0;
        std::uint32_t askedAt = 0;
    };
    struct Decoded {
        std::string name;
        std::string file;
        Mix_Chunk* chunk = nullptr;
        std::string error;
    };
    Slot* slot(SoundChannel channel);
    const Slot* slot(SoundChannel channel) const;
    // The decoded sound; nullptr while it is decoded (`decoding` true) or when it has no file.
    Mix_Chunk* chunk(const std::string& name, bool& decoding);
    void collectDecoded();
    void decodeLoop();
    void startWaiting();

    SoundLibrary library_;
    std::map<std::string, Mix_Chunk*> chunks_; // game thread's; nullptr for undecodable
    std::set<std::string> decoding_;           // asked of the decoder, not collected yet
    std::mutex mutex_;                         // guards toDecode_, decoded_, stopping_
    std::condition_variable wake_;
    std::deque<Decoded> toDecode_;
    std::vector<Decoded> decoded_;
    bool stopping_ = false;
    std::thread decoder_;
    std::array<Slot, kChannels> slots_;
    double master_ = 1.0;
    bool open_ = false;
    std::string failure_;
    bool reportedClosed_ = false;
};

} // namespace platform

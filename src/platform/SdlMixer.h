#pragma once

#include "platform/Mixer.h"
#include "platform/SoundLibrary.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace platform {

// The audio mixer on the desktop's sound device. Sounds are decoded on a thread of the mixer's
// own at their first play, and kept: the call that asks for a sound not decoded yet gets its
// channel at once, and the sound starts on the poll after its decoding is done (a one-shot sound
// whose decoding took over kLateMs is not started late; it completes instead, as does one that
// cannot be decoded). The device is asked for quietly; if it cannot be opened (or another audio
// mixer already holds it) isOpen() is false, failure() says why, and every play gives no channel.
// A sound longer than `streamFromMs` (the background music) is not decoded whole: it plays from
// its file on the device's one music stream, decoded a little at a time as it is heard. While
// the stream plays one such sound, another play of a long sound decodes that one whole.
class SdlMixer : public Mixer {
public:
    static constexpr double kStreamFromMs = 10000;

    explicit SdlMixer(std::filesystem::path soundFolder, double streamFromMs = kStreamFromMs);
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

    // Bytes of the sounds decoded whole and kept (streamed sounds hold none).
    std::size_t decodedBytes() const;

private:
    static constexpr std::uint32_t kLateMs = 1000;

    struct Slot {
        std::uint32_t generation = 0;
        bool active = false;
        double volume = 1.0;
        std::function<void()> onComplete;
        std::string waitsFor; // the sound it starts once decoded; "" when started
        int loops = 0;        // the channel's repeats after the first play; -1 endless
        std::uint32_t askedAt = 0;
        bool streamed = false; // plays on the music stream rather than its channel
    };
    struct Decoded {
        std::string name;
        std::string file;
        bool whole = false; // decode it whole even if long
        Mix_Chunk* chunk = nullptr;
        _Mix_Music* music = nullptr;
        std::string error;
    };
    // A sound as the game thread knows it once the decoder has seen it.
    struct Sound {
        std::string file;
        Mix_Chunk* chunk = nullptr;  // decoded whole
        _Mix_Music* music = nullptr; // opened for streaming
        bool failed = false;         // cannot be decoded
    };
    // What a play of a sound starts from: its stream or its decoded chunk.
    struct Source {
        Mix_Chunk* chunk = nullptr;
        _Mix_Music* music = nullptr;
        bool ready() const { return chunk != nullptr || music != nullptr; }
    };
    Slot* slot(SoundChannel channel);
    const Slot* slot(SoundChannel channel) const;
    // What `name` plays from: its stream while that is free, else its chunk. Nothing while it is
    // decoded or opened (`decoding` true; asked of the decoder here) or when it cannot be played.
    Source source(const std::string& name, bool& decoding);
    void ask(const std::string& name, const std::string& file, bool whole);
    // Starts the slot's sound; false (with a line) when the device refuses it.
    bool start(int index, Slot& s, const std::string& name, Source from);
    void applyStreamVolume();
    void collectDecoded();
    void decodeLoop();
    void startWaiting();

    SoundLibrary library_;
    double streamFromMs_;
    std::map<std::string, Sound> sounds_; // game thread's
    std::set<std::string> decoding_;      // asked of the decoder, not collected yet
    int streamSlot_ = -1;                 // the slot playing on the music stream
    std::mutex mutex_;                    // guards toDecode_, decoded_, stopping_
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

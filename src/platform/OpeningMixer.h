#pragma once

#include "platform/Mixer.h"
#include "platform/SilentMixer.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

class SdlMixer;

// The window host's mixer. Opening the audio device takes a tenth of a second or more (the
// sound system is probed driver by driver), so it opens on a thread of its own while the game
// starts; until it is open, sounds play silently (with their completions on time), then play
// through the device. Endless sounds started before (the background music) go on on the device.
// Without a device it stays silent, with one log line.
class OpeningMixer : public Mixer {
public:
    OpeningMixer(const Clock& clock, std::filesystem::path soundFolder);
    ~OpeningMixer() override;
    OpeningMixer(const OpeningMixer&) = delete;
    OpeningMixer& operator=(const OpeningMixer&) = delete;

    SoundChannel play(const std::string& name, int playCount = 1,
                      std::function<void()> onComplete = {}) override;
    void setOnComplete(SoundChannel channel, std::function<void()> onComplete) override;
    bool hasSound(const std::string& name) const override { return silent_.hasSound(name); }
    bool isPlaying(SoundChannel channel) const override;
    void setVolume(SoundChannel channel, double volume) override;
    double volume(SoundChannel channel) const override;
    void stop(SoundChannel channel) override;
    void stopAll() override;
    void setMasterVolume(double volume) override;
    double masterVolume() const override { return master_; }
    // Delivers completions; takes the device over once it has opened.
    void poll() override;

    // Whether sounds now play through the device; whether it is still being opened.
    bool onDevice() const { return device_ != nullptr; }
    bool opening() const { return opener_.joinable(); }
    // Waits for the device (tests).
    void waitForDevice();

private:
    // Channels of the two mixers are told apart by the low bit of their index.
    static SoundChannel tagged(SoundChannel c, bool device);
    // The mixer and its own channel for a tagged channel (nullptr for an empty one).
    std::pair<Mixer*, SoundChannel> route(SoundChannel c) const;
    void takeOver();

    struct Endless {
        std::string name;
        double volume = 1;
        std::function<void()> onComplete;
    };

    std::filesystem::path folder_;
    SilentMixer silent_;
    std::unique_ptr<SdlMixer> device_;
    double master_ = 1;
    std::map<std::pair<int, std::uint32_t>, Endless> endless_;    // silent channel -> its sound
    std::map<std::pair<int, std::uint32_t>, SoundChannel> moved_; // silent -> device channel

    std::mutex mutex_;
    std::unique_ptr<SdlMixer> opened_; // handed over by the opener
    bool openerDone_ = false;
    std::thread opener_;
};

} // namespace platform

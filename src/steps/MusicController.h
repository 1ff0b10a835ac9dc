#pragma once

#include "framework/SoundPort.h"
#include "platform/SoundChannel.h"

#include <map>
#include <string>

namespace platform {
class Mixer;
}

namespace steps {

// The game's one sound controller: background music and the on/off switch, named effects from
// the sound library, and a registry of playing effects by name.
//
// Play counts: 1 plays once, n n times; −1 is endless. A sound that completes after a counted
// play leaves the registry. Switching off stops the music and mutes the registered effects
// (they go on silently); play() starts nothing while sound is off.
class MusicController : public framework::SoundPort {
public:
    static MusicController& getInstance();

    bool isRunning() const { return m_isRunning; }
    // Off stops the music and mutes the effects, also in a build without background music.
    void setIsRunning(bool value);

    void play(const std::string& soundName, int loop = -1);
    void playSound(const std::string& soundName, int loop = -1);
    void playKeySound(const std::string& soundName, const std::string& soundKey, int loop = -1);
    void stop(const std::string& soundName);
    void stopSound(const std::string& soundName) { stop(soundName); }
    void stopAllSound();
    // Every sound of the application, music included; the registry is not told.
    void stopEverySound();

    platform::SoundChannel getActiveChannel(const std::string& soundName) const;
    bool isActive(const std::string& soundName) const;
    double getSoundVolume(const std::string& soundName) const;
    void setSoundVolume(const std::string& soundName, double value);
    void setBgSoundVolume(double value);
    bool hasBackgroundMusic() const { return m_hasBgSound; }
    platform::SoundChannel backgroundChannel() const { return m_channel; }

    // SoundPort, for the sound toggle and sound spans.
    bool soundOn() const override { return isRunning(); }
    void setSoundOn(bool on) override { setIsRunning(on); }
    void playEffect(const std::string& name, int loops) override { play(name, loops); }
    void stopEffect(const std::string& name) override { stop(name); }

    // A new controller on the current mixer (tests; a restart of the services).
    static void reset();

private:
    explicit MusicController(platform::Mixer* mixer);

    enum class Missing { Log, Quiet };
    void start(const std::string& soundName, const std::string& key, int loop, bool whileOff,
               Missing missing);
    void completed(platform::SoundChannel channel);

    platform::Mixer* mixer_;
    bool m_isRunning = true;
    bool m_hasBgSound = false;
    platform::SoundChannel m_channel;
    double m_volumeSize = 1;
    std::map<std::string, platform::SoundChannel> m_soundDic;
};

} // namespace steps

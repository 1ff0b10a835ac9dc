/*
 * Plays music and named effects through the platform mixer. Each effect begins in start, which
 * records its channel in m_soundDic under a key; stop, volume and state queries go through that
 * registry, and completed clears entries whose counted play has run out. The music channel is kept
 * apart in m_channel. m_isRunning and m_volumeSize together decide how loud both are.
 */
#include "steps/MusicController.h"

#include "platform/Log.h"
#include "platform/Mixer.h"
#include "platform/Services.h"

#include <climits>
#include <memory>

namespace steps {

namespace {

constexpr const char* kBgMusic = "BgMusic";
// Handed to the mixer as a plain play count, without passing through mixerCount.
constexpr int kBgPlays = 9999;

std::unique_ptr<MusicController>& slot() {
    static std::unique_ptr<MusicController> controller;
    return controller;
}

platform::Mixer* currentMixer() {
    platform::Services* services = platform::Services::current();
    return services ? &services->mixer() : nullptr;
}

// −1 (endless) is the largest play count; 0 plays once.
int mixerCount(int loop) {
    if (loop < 0) {
        return INT_MAX;
    }
    return loop == 0 ? 1 : loop;
}

} // namespace

MusicController& MusicController::getInstance() {
    if (!slot()) {
        // The mixer is looked up once, here. With no services the controller still exists, but its
        // mixer is null and it plays nothing until reset() makes way for a new one.
        slot().reset(new MusicController(currentMixer()));
    }
    return *slot();
}

void MusicController::reset() {
    // References taken from getInstance() before this are no longer valid.
    slot().reset();
}

MusicController::MusicController(platform::Mixer* mixer) : mixer_(mixer) {
    m_hasBgSound = mixer_ != nullptr && mixer_->hasSound(kBgMusic);
}

void MusicController::setIsRunning(bool value) {
    // Off means silent, with or without background music: a build without it still mutes its
    // effects and starts none while the switch is off.
    m_isRunning = value;
    if (mixer_ == nullptr) {
        return;
    }
    // The constructor starts no music; it begins with a call here. A channel that is still playing
    // is kept, so switching on twice does not restart the tune.
    if (m_hasBgSound && (!m_channel || !mixer_->isPlaying(m_channel))) {
        m_channel = mixer_->play(kBgMusic, kBgPlays);
    }
    if (value) {
        mixer_->setMasterVolume(1);
    } else if (m_channel) {
        mixer_->stop(m_channel);
        m_channel = {};
    }
    if (m_channel) {
        mixer_->setVolume(m_channel, m_volumeSize);
    }
    // Switching back on gives each effect the common volume, so a level set through setSoundVolume
    // is not kept.
    for (auto& [name, channel] : m_soundDic) {
        mixer_->setVolume(channel, m_isRunning ? m_volumeSize : 0);
    }
}

void MusicController::play(const std::string& soundName, int loop) {
    if (!m_isRunning) {
        return;
    }
    start(soundName, soundName, loop, false, Missing::Log);
}

void MusicController::playSound(const std::string& soundName, int loop) {
    // Unlike play(), this starts the sound even while the switch is off, at volume 0, so it
    // becomes audible if sound is switched on during the play.
    start(soundName, soundName, loop, true, Missing::Log);
}

void MusicController::playKeySound(const std::string& soundName, const std::string& soundKey,
                                   int loop) {
    // A key of its own lets one library sound be registered several times side by side; an empty
    // key falls back to the sound's name. A missing sound is not logged.
    start(soundName, soundKey.empty() ? soundName : soundKey, loop, true, Missing::Quiet);
}

void MusicController::start(const std::string& soundName, const std::string& key, int loop,
                            bool whileOff, Missing missing) {
    if (mixer_ == nullptr || !mixer_->hasSound(soundName)) {
        if (missing == Missing::Log) {
            platform::Log::line("soundError:", soundName);
        }
        return;
    }
    platform::SoundChannel channel = mixer_->play(soundName, mixerCount(loop));
    if (!channel) {
        return; // no channel free
    }
    // Loop 0 plays once but, like −1, gets no callback, so its entry stays until it is stopped or
    // replaced.
    if (loop != 0 && loop != -1) {
        mixer_->setOnComplete(channel, [this, channel] { completed(channel); });
    }
    m_soundDic[key] = channel;
    mixer_->setVolume(channel, whileOff && !m_isRunning ? 0 : m_volumeSize);
}

void MusicController::completed(platform::SoundChannel channel) {
    // Searches by channel, not by key: if the key has since been given to a newer play, the end of
    // the older one leaves that entry alone.
    for (auto it = m_soundDic.begin(); it != m_soundDic.end(); ++it) {
        if (it->second == channel) {
            m_soundDic.erase(it);
            return;
        }
    }
}

void MusicController::stop(const std::string& soundName) {
    auto it = m_soundDic.find(soundName);
    if (it == m_soundDic.end() || mixer_ == nullptr) {
        return;
    }
    // The callback is cleared before the stop, so completed cannot erase this entry while the
    // iterator is still in use.
    mixer_->setOnComplete(it->second, {});
    mixer_->stop(it->second);
    m_soundDic.erase(it);
}

void MusicController::stopAllSound() {
    if (mixer_ != nullptr) {
        for (auto& [name, channel] : m_soundDic) {
            // Cleared first for the same reason: completed must not change the map during this
            // loop.
            mixer_->setOnComplete(channel, {});
            mixer_->stop(channel);
        }
    }
    m_soundDic.clear();
}

void MusicController::stopEverySound() {
    if (mixer_ != nullptr) {
        mixer_->stopAll();
    }
}

platform::SoundChannel MusicController::getActiveChannel(const std::string& soundName) const {
    auto it = m_soundDic.find(soundName);
    return it == m_soundDic.end() ? platform::SoundChannel{} : it->second;
}

bool MusicController::isActive(const std::string& soundName) const {
    // Tells whether the name is registered, not whether its channel is sounding.
    return m_soundDic.count(soundName) != 0;
}

double MusicController::getSoundVolume(const std::string& soundName) const {
    auto it = m_soundDic.find(soundName);
    return it == m_soundDic.end() || mixer_ == nullptr ? -1 : mixer_->volume(it->second);
}

void MusicController::setSoundVolume(const std::string& soundName, double value) {
    auto it = m_soundDic.find(soundName);
    // Ignored while sound is off, so a muted effect is not made audible.
    if (m_isRunning && it != m_soundDic.end() && mixer_ != nullptr) {
        mixer_->setVolume(it->second, value);
    }
}

void MusicController::setBgSoundVolume(double value) {
    // Kept even while sound is off, when the channels stay at 0; setIsRunning applies it at the
    // next switch-on.
    m_volumeSize = value;
    if (mixer_ == nullptr) {
        return;
    }
    if (m_channel) {
        mixer_->setVolume(m_channel, m_isRunning ? value : 0);
    }
    for (auto& [name, channel] : m_soundDic) {
        mixer_->setVolume(channel, m_isRunning ? value : 0);
    }
}

} // namespace steps

/*
 * Plays through silent_ until the opener thread's device mixer has been taken over, then through
 * device_. The thread leaves its mixer in opened_ under mutex_, and takeOver, run from poll and
 * waitForDevice, moves it into device_; the lock guards only that handover, and the other state
 * belongs to the calling thread. Every channel given out carries a mark for its mixer, and route
 * turns it back into a mixer and that mixer's own channel, so handles from before the takeover
 * keep working.
 */
#include "platform/OpeningMixer.h"

#include "platform/Log.h"
#include "platform/SdlMixer.h"

#include <algorithm>

namespace platform {

OpeningMixer::OpeningMixer(const Clock& clock, std::filesystem::path soundFolder)
    : folder_(soundFolder), silent_(clock, std::move(soundFolder)) {
    // Starting the sound system is quick and belongs to this thread; opening the device is what
    // takes long.
    SdlMixer::holdSoundSystem();
    // The thread reads only folder_ and writes only opened_ and openerDone_, so the slow SdlMixer
    // constructor runs outside the lock.
    opener_ = std::thread([this] {
        auto mixer = std::make_unique<SdlMixer>(folder_);
        {
            std::lock_guard lock(mutex_);
            opened_ = std::move(mixer);
            openerDone_ = true;
        }
        SdlMixer::threadDone();
    });
}

// The join comes first because the thread still writes members. A mixer that no poll took over is
// still in opened_, so both pointers are emptied before the sound system is released.
OpeningMixer::~OpeningMixer() {
    if (opener_.joinable()) {
        opener_.join();
    }
    device_.reset();
    opened_.reset();
    SdlMixer::releaseSoundSystem();
}

void OpeningMixer::waitForDevice() {
    if (opener_.joinable()) {
        opener_.join();
    }
    takeOver();
}

// Silent channel 3 becomes index 6 and device channel 3 becomes index 7; the generation is
// unchanged. An invalid channel passes through untagged.
SoundChannel OpeningMixer::tagged(SoundChannel c, bool device) {
    if (!c.valid()) {
        return c;
    }
    return SoundChannel{c.index * 2 + (device ? 1 : 0), c.generation};
}

std::pair<Mixer*, SoundChannel> OpeningMixer::route(SoundChannel c) const {
    if (!c.valid()) {
        return {nullptr, c};
    }
    SoundChannel own{c.index / 2, c.generation};
    if (c.index % 2 == 1) {
        return {device_.get(), own};
    }
    // An even index was given out by the silent mixer, but its sound may since have been restarted
    // on the device; moved_ then leads the old handle to the new channel.
    auto moved = moved_.find({own.index, own.generation});
    if (moved != moved_.end()) {
        return {device_.get(), moved->second};
    }
    return {const_cast<SilentMixer*>(&silent_), own};
}

void OpeningMixer::takeOver() {
    if (device_) {
        return;
    }
    std::unique_ptr<SdlMixer> mixer;
    {
        std::lock_guard lock(mutex_);
        if (!openerDone_) {
            return;
        }
        mixer = std::move(opened_);
    }
    // The thread has already set openerDone_ and has only its cleanup left, so this join is short.
    // It also makes opening() false.
    if (opener_.joinable()) {
        opener_.join();
    }
    if (!mixer || !mixer->isOpen()) {
        if (mixer) {
            Log::line("[Sound] no audio device (", mixer->failure(), "); sounds play silently");
        }
        // With the flag down and device_ still empty, later polls return at the check above, so
        // the log line is not repeated. The thread is joined, so no lock is needed here.
        openerDone_ = false; // told once
        endless_.clear();
        return;
    }
    device_ = std::move(mixer);
    device_->setMasterVolume(master_);
    // What plays for ever (the music) goes on on the device; short sounds end silently.
    for (auto& [key, e] : endless_) {
        SoundChannel silentChannel{key.first, key.second};
        if (!silent_.isPlaying(silentChannel)) {
            continue;
        }
        // The silent copy is stopped before the sound starts again, from its beginning, with the
        // volume and callback kept in its Endless entry. If the device gives no channel, nothing
        // enters moved_ and the old handle stays with the stopped silent channel.
        silent_.stop(silentChannel);
        SoundChannel on = device_->play(e.name, kEndless, std::move(e.onComplete));
        if (on) {
            device_->setVolume(on, e.volume);
            moved_[key] = on;
        }
    }
    endless_.clear();
}

SoundChannel OpeningMixer::play(const std::string& name, int playCount,
                                std::function<void()> onComplete) {
    if (device_) {
        return tagged(device_->play(name, playCount, std::move(onComplete)), true);
    }
    // The callback is copied here, not moved, because an endless sound needs it again for its
    // Endless entry.
    SoundChannel c = silent_.play(name, playCount, onComplete);
    if (c && playCount == kEndless) {
        endless_[{c.index, c.generation}] = Endless{name, 1, std::move(onComplete)};
    }
    return tagged(c, false);
}

void OpeningMixer::setOnComplete(SoundChannel channel, std::function<void()> onComplete) {
    auto [mixer, own] = route(channel);
    if (mixer == nullptr) {
        return;
    }
    auto e = endless_.find({own.index, own.generation});
    // The mixer test matters: after the takeover own may be a device channel whose index and
    // generation equal those of a silent one.
    if (mixer == &silent_ && e != endless_.end()) {
        e->second.onComplete = onComplete;
    }
    mixer->setOnComplete(own, std::move(onComplete));
}

bool OpeningMixer::isPlaying(SoundChannel channel) const {
    auto [mixer, own] = route(channel);
    return mixer != nullptr && mixer->isPlaying(own);
}

void OpeningMixer::setVolume(SoundChannel channel, double volume) {
    auto [mixer, own] = route(channel);
    if (mixer == nullptr) {
        return;
    }
    auto e = endless_.find({own.index, own.generation});
    if (mixer == &silent_ && e != endless_.end()) {
        e->second.volume = volume;
    }
    mixer->setVolume(own, volume);
}

double OpeningMixer::volume(SoundChannel channel) const {
    auto [mixer, own] = route(channel);
    return mixer != nullptr ? mixer->volume(own) : 0;
}

void OpeningMixer::stop(SoundChannel channel) {
    auto [mixer, own] = route(channel);
    if (mixer == nullptr) {
        return;
    }
    if (mixer == &silent_) {
        endless_.erase({own.index, own.generation});
    }
    mixer->stop(own);
}

void OpeningMixer::stopAll() {
    endless_.clear();
    silent_.stopAll();
    if (device_) {
        device_->stopAll();
    }
}

void OpeningMixer::setMasterVolume(double volume) {
    master_ = std::clamp(volume, 0.0, 1.0);
    silent_.setMasterVolume(master_);
    if (device_) {
        device_->setMasterVolume(master_);
    }
}

void OpeningMixer::poll() {
    takeOver();
    // The silent mixer is still polled after the takeover, so short sounds begun on it can deliver
    // their completions.
    silent_.poll();
    if (device_) {
        device_->poll();
    }
}

} // namespace platform

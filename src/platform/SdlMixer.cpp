/*
 * Plays named sounds through SDL_mixer, with three threads involved. play() reserves a slot on the
 * game thread and, for a sound not seen before, queues a job for the decoder thread;
 * collectDecoded() brings the result back and startWaiting() starts the slot. When a sound ends,
 * the audio thread leaves a notice, and poll() matches it to the slot by generation before calling
 * the completion. Slots, sounds_ and decoding_ belong to the game thread and need no lock; only
 * the two job queues and stopping_ are shared with the decoder under mutex_.
 */
#include "platform/SdlMixer.h"

#include "platform/Log.h"
#include "platform/SdlChannelNotices.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

void SDLCALL channelFinished(int channel) {
    SdlChannelNotices::instance().finished(channel);
}

void SDLCALL streamFinished() {
    SdlChannelNotices::instance().finished(SdlChannelNotices::kStream);
}

int mixVolume(double v) {
    // Clamped first, so the result stays within 0 to 128: 0.5 gives 64, and 1.7 gives 128.
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// While alive, the process's stderr goes nowhere: the sound libraries below SDL print their
// own lines while they look for a device, and a machine without one would show a screenful.
class QuietStderr {
public:
    QuietStderr() {
        // Text buffered before this point still belongs to the real stderr, so it is flushed
        // before the descriptor is swapped.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) {
            ::dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            ::close(null);
        }
    }
    ~QuietStderr() {
        // Flushed while the descriptor still points to /dev/null, or the buffered lines would
        // appear after the restore.
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

} // namespace

void SdlMixer::holdSoundSystem() {
    QuietStderr quiet;
    // SDL counts the inits of a subsystem, so while this hold lasts, a mixer's own init and quit
    // only move the count.
    SDL_InitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::releaseSoundSystem() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::threadDone() {
    SDL_TLSCleanup();
}

SdlMixer::SdlMixer(std::filesystem::path soundFolder, double streamFromMs)
    : library_(std::move(soundFolder)), streamFromMs_(streamFromMs) {
    // Claimed before anything is opened. Each failure path below gives the claim back and undoes
    // what was opened so far, because the destructor does nothing for the device while open_ is
    // false.
    if (!SdlChannelNotices::instance().claimDevice()) {
        failure_ = "the audio device is already held by another mixer";
        return;
    }
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = SDL_GetError();
        SdlChannelNotices::instance().releaseDevice();
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        failure_ = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SdlChannelNotices::instance().releaseDevice();
        return;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ChannelFinished(&channelFinished);
    Mix_HookMusicFinished(&streamFinished);
    // Drops notices left from an earlier mixer. Generations start again at 1 here, so an old
    // notice could otherwise match a new sound.
    SdlChannelNotices::instance().take();
    open_ = true;
}

SdlMixer::~SdlMixer() {
    // The decoder is joined before anything is freed. Queued jobs are dropped, but a decode
    // already running is waited for.
    if (decoder_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            toDecode_.clear();
        }
        wake_.notify_one();
        decoder_.join();
    }
    // A mixer that never opened holds no claim, and releasing here could take the device from the
    // mixer that has it.
    if (!open_) {
        return;
    }
    // Results not yet collected move into sounds_, so the loop below frees them too.
    collectDecoded();
    // The hooks are removed before the halts, so the halts leave no notices. The halts come before
    // the frees, so no channel still plays a freed chunk.
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, sound] : sounds_) {
        if (sound.chunk != nullptr) {
            Mix_FreeChunk(sound.chunk);
        }
        if (sound.music != nullptr) {
            Mix_FreeMusic(sound.music);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SdlChannelNotices::instance().take();
    SdlChannelNotices::instance().releaseDevice();
}

void SdlMixer::decodeLoop() {
    for (;;) {
        Decoded job;
        {
            std::unique_lock lock(mutex_);
            // The condition is checked before sleeping, so a job queued before the thread got here
            // is not missed.
            wake_.wait(lock, [this] { return stopping_ || !toDecode_.empty(); });
            if (stopping_) {
                break;
            }
            job = std::move(toDecode_.front());
            toDecode_.pop_front();
        }
        if (!job.whole) {
            // A sound of unknown length is decoded whole. With a limit of 10000 ms, one of 12000
            // is opened for streaming, while one of exactly 10000 is decoded.
            auto length = SoundLibrary::lengthMs(job.file);
            if (length && *length > streamFromMs_) {
                // Opened, not decoded: the stream decodes it as it plays.
                job.music = Mix_LoadMUS(job.file.c_str());
            }
        }
        // The file is closed here rather than by the decoder, which leaks it on a failed decode.
        if (job.music == nullptr) {
            if (SDL_RWops* file = SDL_RWFromFile(job.file.c_str(), "rb")) {
                job.chunk = Mix_LoadWAV_RW(file, 0);
                SDL_RWclose(file);
            }
        }
        if (job.chunk == nullptr && job.music == nullptr) {
            // SDL keeps its error text per thread, so it must be copied here rather than read by
            // the game thread.
            job.error = Mix_GetError();
        }
        std::lock_guard lock(mutex_);
        // The lock was not held during the decode, so a stop may have come meanwhile. The result
        // is then not handed over and has to be freed here.
        if (stopping_) {
            if (job.chunk != nullptr) {
                Mix_FreeChunk(job.chunk);
            }
            if (job.music != nullptr) {
                Mix_FreeMusic(job.music);
            }
            break;
        }
        decoded_.push_back(std::move(job));
    }
    threadDone();
}

void SdlMixer::collectDecoded() {
    std::vector<Decoded> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(decoded_);
    }
    for (auto& d : done) {
        decoding_.erase(d.name);
        // A long sound can pass through here twice, first opened for streaming and later decoded
        // whole. The entry is updated rather than replaced, so it keeps both.
        Sound& sound = sounds_[d.name];
        sound.file = d.file;
        if (d.chunk == nullptr && d.music == nullptr) {
            Log::line("[Sound] cannot decode ", d.file, ": ", d.error);
            sound.failed = true;
        }
        if (d.chunk != nullptr) {
            sound.chunk = d.chunk;
        }
        if (d.music != nullptr) {
            sound.music = d.music;
        }
    }
}

void SdlMixer::ask(const std::string& name, const std::string& file, bool whole) {
    // Marked until collectDecoded() removes the name, so further plays of the same sound wait for
    // this job instead of queueing another.
    decoding_.insert(name);
    {
        std::lock_guard lock(mutex_);
        Decoded job;
        job.name = name;
        job.file = file;
        job.whole = whole;
        toDecode_.push_back(std::move(job));
    }
    // The thread starts with the first job, so a mixer that never has to decode has none.
    if (!decoder_.joinable()) {
        decoder_ = std::thread([this] { decodeLoop(); });
    }
    wake_.notify_one();
}

SdlMixer::Source SdlMixer::source(const std::string& name, bool& decoding) {
    decoding = decoding_.count(name) != 0;
    if (decoding) {
        // An empty source with decoding true means wait; with decoding false it means the sound
        // cannot be played.
        return {};
    }
    if (auto it = sounds_.find(name); it != sounds_.end()) {
        Sound& sound = it->second;
        if (sound.music != nullptr && streamSlot_ < 0) {
            return {nullptr, sound.music};
        }
        if (sound.chunk != nullptr || sound.failed) {
            // For a failed sound the chunk is null, so the source is not ready and the file is not
            // tried again.
            return {sound.chunk, nullptr};
        }
        // A long sound while the stream plays another (or itself): decoded whole after all.
        ask(name, sound.file, true);
        decoding = true;
        return {};
    }
    auto file = library_.find(name);
    if (!file) {
        return {};
    }
    ask(name, file->string(), false);
    decoding = true;
    return {};
}

bool SdlMixer::start(int index, Slot& s, const std::string& name, Source from) {
    if (from.music != nullptr) {
        // Set before the music starts, because the finish hook reads the generation on the audio
        // thread and a very short sound may end at once.
        SdlChannelNotices::instance().setGeneration(SdlChannelNotices::kStream, s.generation);
        s.streamed = true;
        streamSlot_ = index;
        applyStreamVolume();
        // The stream counts plays, not repeats; -1 is endless for both.
        if (Mix_PlayMusic(from.music, s.loops < 0 ? -1 : s.loops + 1) == 0) {
            return true;
        }
        // Undone after a refusal, so the stream counts as free for the next long sound.
        s.streamed = false;
        streamSlot_ = -1;
    } else {
        // A channel keeps the volume of its last sound, so it is set before each start.
        Mix_Volume(index, mixVolume(s.volume));
        if (Mix_PlayChannel(index, from.chunk, s.loops) >= 0) {
            return true;
        }
    }
    Log::line("[Sound] cannot play ", name, ": ", Mix_GetError());
    return false;
}

void SdlMixer::applyStreamVolume() {
    // The master volume scales the channels only; the stream takes it here.
    if (streamSlot_ >= 0) {
        // A slot volume of 0.5 under a master of 0.5 gives 0.25, which is 32 of 128.
        Mix_VolumeMusic(mixVolume(slots_[static_cast<std::size_t>(streamSlot_)].volume * master_));
    }
}

std::size_t SdlMixer::decodedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, sound] : sounds_) {
        bytes += sound.chunk != nullptr ? sound.chunk->alen : 0;
    }
    return bytes;
}

SoundChannel SdlMixer::play(const std::string& name, int playCount,
                            std::function<void()> onComplete) {
    if (!open_) {
        if (!reportedClosed_) {
            Log::line("[Sound] no audio device; sounds are not played");
            reportedClosed_ = true;
        }
        return {};
    }
    // Picks up sounds decoded since the last poll, so they can start in this call.
    collectDecoded();
    bool decoding = false;
    Source from = source(name, decoding);
    if (!from.ready() && !decoding) {
        return {};
    }
    int count = SoundLibrary::playCount(name, playCount);
    // Three plays give loops 2, the repeats after the first; the stream later gets 2 + 1 = 3.
    int loops = count == kEndless ? -1 : count - 1;
    for (int i = 0; i < kChannels; ++i) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        // A channel whose finish notice has not been collected yet is not reused, so its
        // completion is never lost.
        if (s.active || Mix_Playing(i) != 0) {
            continue;
        }
        // Raised for each play, so handles to the slot's earlier sounds stop matching.
        s.generation += 1;
        SdlChannelNotices::instance().setGeneration(i, s.generation);
        s.active = true;
        s.volume = 1.0;
        s.onComplete = std::move(onComplete);
        s.loops = loops;
        s.streamed = false;
        if (!from.ready()) {
            s.waitsFor = name; // started by poll() once decoded
            s.askedAt = SDL_GetTicks();
            return SoundChannel{i, s.generation};
        }
        if (!start(i, s, name, from)) {
            s.active = false;
            s.onComplete = nullptr;
            // The caller learns of the failure from the empty handle; onComplete is dropped
            // without being called.
            return {};
        }
        return SoundChannel{i, s.generation};
    }
    Log::line("[Sound] no channel free for ", name);
    return {};
}

SdlMixer::Slot* SdlMixer::slot(SoundChannel channel) {
    if (channel.index < 0 || channel.index >= kChannels) {
        return nullptr;
    }
    Slot& s = slots_[static_cast<std::size_t>(channel.index)];
    // A handle is good only while its own sound holds the slot. A stale one gives null, which
    // makes the public calls on it do nothing.
    return (s.active && s.generation == channel.generation) ? &s : nullptr;
}

const SdlMixer::Slot* SdlMixer::slot(SoundChannel channel) const {
    return const_cast<SdlMixer*>(this)->slot(channel);
}

void SdlMixer::setOnComplete(SoundChannel channel, std::function<void()> onComplete) {
    if (auto* s = slot(channel)) {
        s->onComplete = std::move(onComplete);
    }
}

bool SdlMixer::isPlaying(SoundChannel channel) const {
    // True also while the sound waits for its decoding, and after its end until poll() collects
    // the notice.
    return slot(channel) != nullptr;
}

void SdlMixer::setVolume(SoundChannel channel, double volume) {
    if (auto* s = slot(channel)) {
        // Kept in the slot as well, so a volume set while the sound still waits is used by
        // start().
        s->volume = std::clamp(volume, 0.0, 1.0);
        if (s->streamed) {
            applyStreamVolume();
        } else {
            Mix_Volume(channel.index, mixVolume(s->volume));
        }
    }
}

double SdlMixer::volume(SoundChannel channel) const {
    const auto* s = slot(channel);
    return s ? s->volume : 0.0;
}

void SdlMixer::stop(SoundChannel channel) {
    if (auto* s = slot(channel)) {
        s->active = false;
        // A stopped sound does not complete: its callback is dropped, not called.
        s->onComplete = nullptr;
        s->waitsFor.clear();
        // The halt's own finish notice then carries a generation no handle has.
        s->generation += 1;
        if (s->streamed) {
            s->streamed = false;
            streamSlot_ = -1;
            // A slot's first play already has generation 1, so the notice of this halt, marked 0,
            // cannot end a long sound started before the next poll.
            SdlChannelNotices::instance().setGeneration(SdlChannelNotices::kStream, 0);
            Mix_HaltMusic();
        } else {
            SdlChannelNotices::instance().setGeneration(channel.index, s->generation);
            Mix_HaltChannel(channel.index);
        }
    }
}

void SdlMixer::stopAll() {
    for (int i = 0; i < kChannels; ++i) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        if (s.active) {
            stop(SoundChannel{i, s.generation});
        }
    }
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
}

void SdlMixer::setMasterVolume(double volume) {
    master_ = std::clamp(volume, 0.0, 1.0);
    if (open_) {
        Mix_MasterVolume(mixVolume(master_));
        applyStreamVolume();
    }
}

void SdlMixer::startWaiting() {
    collectDecoded();
    // Callbacks are gathered and run after the loop, since they may call play() or stop() and
    // change the slots being walked.
    std::vector<std::function<void()>> completed;
    for (int i = 0; i < kChannels; ++i) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        if (!s.active || s.waitsFor.empty() || decoding_.count(s.waitsFor) != 0) {
            continue;
        }
        bool decoding = false;
        Source from = source(s.waitsFor, decoding);
        if (decoding) {
            continue; // its stream was taken meanwhile: now decoded whole
        }
        // Only a sound played once can be late: asked at 5000, it still starts at 6000 but not at
        // 6001. The unsigned difference stays right when the tick counter wraps.
        bool late = s.loops == 0 && SDL_GetTicks() - s.askedAt > kLateMs;
        std::string name = std::move(s.waitsFor);
        // A moved-from string may hold anything, and an empty waitsFor is what marks the slot as
        // no longer waiting.
        s.waitsFor.clear();
        if (from.ready() && !late && start(i, s, name, from)) {
            continue;
        }
        // Not played (undecodable, too late, refused): it is over for whoever waits on it.
        s.active = false;
        completed.push_back(std::move(s.onComplete));
        s.onComplete = nullptr;
    }
    for (auto& fn : completed) {
        if (fn) {
            fn();
        }
    }
}

void SdlMixer::poll() {
    startWaiting();
    // The whole list is taken at once, so callbacks run without the notices' lock, and notices
    // they cause wait for the next poll.
    for (auto [index, generation] : SdlChannelNotices::instance().take()) {
        if (index == SdlChannelNotices::kStream) {
            index = streamSlot_;
            if (index < 0) {
                continue;
            }
        }
        Slot& s = slots_[static_cast<std::size_t>(index)];
        // Skips notices of sounds already stopped. Stopping generation 4 makes it 5, the halt's
        // notice carries 5, and a new play in the slot has 6.
        if (!s.active || s.generation != generation) {
            continue;
        }
        if (s.streamed) {
            s.streamed = false;
            streamSlot_ = -1;
        }
        s.active = false;
        // Moved out with the slot already free, so the callback can play a new sound in this same
        // slot without its completion being cleared afterwards.
        auto fn = std::move(s.onComplete);
        s.onComplete = nullptr;
        if (fn) {
            fn();
        }
    }
}

} // namespace platform

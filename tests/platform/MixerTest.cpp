#include "SoundFixtures.h"
#include "TempDir.h"
#include "platform/ManualClock.h"
#include "platform/OpeningMixer.h"
#include "platform/SdlMixer.h"
#include "platform/SilentMixer.h"
#include "platform/SoundLibrary.h"
#include "support/LogCapture.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using platform::Mixer;
using platform::SilentMixer;
using platform::SoundChannel;
using platform::SoundLibrary;

namespace {

class SoundFolder : public ::testing::Test {
protected:
    void SetUp() override {
        SoundFixtures::writeWav(dir.path() / "Click.wav", 250);
        SoundFixtures::writeOgg(dir.path() / "Yeti.ogg", 1500);
        std::ofstream(dir.path() / "Broken.ogg") << "not a sound";
    }
    TempDir dir;
};

} // namespace

TEST_F(SoundFolder, LengthsComeFromTheFilesThemselves) {
    EXPECT_NEAR(*SoundLibrary::lengthMs(dir.path() / "Click.wav"), 250.0, 0.1);
    EXPECT_NEAR(*SoundLibrary::lengthMs(dir.path() / "Yeti.ogg"), 1500.0, 1.0);
    EXPECT_EQ(SoundLibrary::lengthMs(dir.path() / "Broken.ogg"), std::nullopt);
}

TEST_F(SoundFolder, SilentPlayCompletesAfterLengthTimesCountOnTheClock) {
    platform::ManualClock clock;
    SilentMixer mixer(clock, dir.path());
    struct Case {
        const char* name;
        int count;
        double completesAtMs;
    };
    const Case cases[] = {{"Click", 1, 250}, {"Click", 3, 750}, {"Yeti", 2, 3000}};
    for (const auto& c : cases) {
        clock.set(1000);
        int completions = 0;
        auto ch = mixer.play(c.name, c.count, [&] { ++completions; });
        ASSERT_TRUE(ch.valid()) << c.name;
        clock.set(1000 + c.completesAtMs - 5);
        mixer.poll();
        EXPECT_EQ(completions, 0) << c.name << " x" << c.count;
        EXPECT_TRUE(mixer.isPlaying(ch));
        clock.set(1000 + c.completesAtMs + 5);
        mixer.poll();
        mixer.poll();
        EXPECT_EQ(completions, 1) << c.name << " x" << c.count;
        EXPECT_FALSE(mixer.isPlaying(ch));
    }
}

TEST_F(SoundFolder, EndlessAndStoppedPlaysNeverComplete) {
    platform::ManualClock clock;
    SilentMixer mixer(clock, dir.path());
    int completions = 0;
    auto endless = mixer.play("Click", Mixer::kEndless, [&] { ++completions; });
    auto stopped = mixer.play("Yeti", 1, [&] { ++completions; });
    auto all = mixer.play("Click", 5, [&] { ++completions; });
    mixer.stop(stopped);
    clock.advance(60'000);
    mixer.poll();
    EXPECT_EQ(completions, 1); // only the counted play ended
    EXPECT_TRUE(mixer.isPlaying(endless));
    EXPECT_FALSE(mixer.isPlaying(all));
    mixer.stopAll();
    clock.advance(60'000);
    mixer.poll();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(mixer.isPlaying(endless));
}

TEST_F(SoundFolder, MissingSoundsAndAFullMixerGiveNoChannelNeverACrash) {
    platform::ManualClock clock;
    SilentMixer mixer(clock, dir.path());
    LogCapture log;
    for (const char* bad : {"Nothing", "Broken", "../Click", ""}) {
        EXPECT_FALSE(mixer.play(bad).valid()) << bad;
    }
    EXPECT_EQ(log.lines().size(), 4u);

    std::vector<SoundChannel> channels;
    for (int i = 0; i < Mixer::kChannels; ++i) {
        channels.push_back(mixer.play("Click", Mixer::kEndless));
        ASSERT_TRUE(channels.back().valid());
    }
    SoundChannel none = mixer.play("Click");
    EXPECT_FALSE(none.valid());
    EXPECT_EQ(log.count("no channel free"), 1);
    // Operations on an empty handle are harmless.
    mixer.stop(none);
    mixer.setVolume(none, 0.5);
    EXPECT_EQ(mixer.volume(none), 0.0);

    // A freed channel is reused, and the old handle does not reach the new sound.
    mixer.stop(channels[3]);
    auto reused = mixer.play("Click", Mixer::kEndless);
    ASSERT_TRUE(reused.valid());
    EXPECT_EQ(reused.index, channels[3].index);
    mixer.setVolume(reused, 0.25);
    mixer.stop(channels[3]);
    EXPECT_TRUE(mixer.isPlaying(reused));
    EXPECT_DOUBLE_EQ(mixer.volume(reused), 0.25);
}

TEST_F(SoundFolder, VolumesAreClampedAndNegativeCountsPlayOnce) {
    platform::ManualClock clock;
    SilentMixer mixer(clock, dir.path());
    auto ch = mixer.play("Click");
    mixer.setVolume(ch, 3.0);
    EXPECT_DOUBLE_EQ(mixer.volume(ch), 1.0);
    mixer.setVolume(ch, -1.0);
    EXPECT_DOUBLE_EQ(mixer.volume(ch), 0.0);
    mixer.setMasterVolume(0.4);
    EXPECT_DOUBLE_EQ(mixer.masterVolume(), 0.4);

    int completions = 0;
    mixer.play("Click", -3, [&] { ++completions; });
    clock.advance(260);
    mixer.poll();
    EXPECT_EQ(completions, 1); // played once, not refused and not endless
}

// The audio mixer on the dummy audio driver: no device needed, real time.
TEST_F(SoundFolder, AudioMixerCompletesOnPollAndStopSilencesCompletion) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::SdlMixer mixer(dir.path());
    if (!mixer.isOpen()) {
        GTEST_SKIP() << "no dummy audio driver";
    }
    int completions = 0, stoppedCompletions = 0;
    std::thread::id where;
    auto ch = mixer.play("Click", 1, [&] {
        ++completions;
        where = std::this_thread::get_id();
    });
    auto stopped = mixer.play("Yeti", 1, [&] { ++stoppedCompletions; });
    ASSERT_TRUE(ch.valid());
    ASSERT_TRUE(stopped.valid());
    mixer.stop(stopped);
    EXPECT_FALSE(mixer.play("Missing").valid());
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (completions == 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(completions, 0); // nothing arrives between polls
        mixer.poll();
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_EQ(stoppedCompletions, 0);
    EXPECT_FALSE(mixer.isPlaying(stopped)) << "a sound stopped while decoded started later";
    mixer.stopAll();
}

// Sounds are decoded off the caller's thread: one that cannot be decoded still gets a channel,
// and its completion comes on a later poll, with a line saying why it was not heard.
TEST_F(SoundFolder, AudioMixerCompletesASoundThatCannotBeDecoded) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    platform::SdlMixer mixer(dir.path());
    if (!mixer.isOpen()) {
        GTEST_SKIP() << "no dummy audio driver";
    }
    int completions = 0;
    auto broken = mixer.play("Broken", 1, [&] { ++completions; });
    ASSERT_TRUE(broken.valid());
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (completions == 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        mixer.poll();
    }
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(mixer.isPlaying(broken));
    EXPECT_EQ(log.count("[Sound] cannot decode"), 1);
    // Known undecodable from then on: refused at once, no second line.
    EXPECT_FALSE(mixer.play("Broken").valid());
    EXPECT_EQ(log.count("[Sound] cannot decode"), 1);
}

// The window's mixer plays silently while the device opens on its own thread, then through the
// device: the music started meanwhile goes on there, a short sound's completion still arrives,
// and the channels handed out before the switch still reach their sounds.
TEST_F(SoundFolder, OpeningMixerPlaysSilentlyUntilTheDeviceTakesOver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::ManualClock clock;
    platform::OpeningMixer mixer(clock, dir.path());
    auto music = mixer.play("Yeti", Mixer::kEndless);
    int clicks = 0;
    auto click = mixer.play("Click", 1, [&] { ++clicks; });
    ASSERT_TRUE(music.valid());
    ASSERT_TRUE(click.valid());
    mixer.setVolume(music, 0.4);
    mixer.waitForDevice();
    if (!mixer.onDevice()) {
        GTEST_SKIP() << "no dummy audio driver";
    }
    EXPECT_TRUE(mixer.isPlaying(music)); // moved to the device
    EXPECT_NEAR(mixer.volume(music), 0.4, 0.01);
    clock.advance(300); // the silent click ends on the clock
    mixer.poll();
    EXPECT_EQ(clicks, 1);
    auto later = mixer.play("Click");
    EXPECT_TRUE(later.valid());
    EXPECT_NE(later, music);
    mixer.stop(music);
    EXPECT_FALSE(mixer.isPlaying(music));
    mixer.stopAll();
}

// A long sound plays from its file on the music stream, never decoded whole: its plays are
// counted (two plays take twice its length), an endless one goes on until stopped and a stopped
// one never completes; a second play while the stream is taken decodes the sound whole.
TEST_F(SoundFolder, AudioMixerStreamsLongSoundsWithTheirPlaysAndStops) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundFixtures::writeOgg(dir.path() / "Tune.ogg", 400);
    platform::SdlMixer mixer(dir.path(), 300); // longer than 300 ms: streamed
    if (!mixer.isOpen()) {
        GTEST_SKIP() << "no dummy audio driver";
    }
    using Clock = std::chrono::steady_clock;
    auto pollUntil = [&](const std::function<bool()>& done, std::chrono::milliseconds limit) {
        auto end = Clock::now() + limit;
        while (!done() && Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            mixer.poll();
        }
    };

    int twice = 0;
    auto started = Clock::now();
    ASSERT_TRUE(mixer.play("Tune", 2, [&] { ++twice; }).valid());
    pollUntil([&] { return twice > 0; }, std::chrono::seconds(5));
    ASSERT_EQ(twice, 1);
    EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(700)) << "played once, not twice";
    EXPECT_EQ(mixer.decodedBytes(), 0u);

    int endlessDone = 0, clickDone = 0;
    auto endless = mixer.play("Tune", Mixer::kEndless, [&] { ++endlessDone; });
    ASSERT_TRUE(endless.valid());
    mixer.setVolume(endless, 0.5);
    EXPECT_NEAR(mixer.volume(endless), 0.5, 0.01);
    auto click = mixer.play("Click", 1, [&] { ++clickDone; }); // channels play beside it
    pollUntil([&] { return false; }, std::chrono::milliseconds(1000));
    EXPECT_TRUE(mixer.isPlaying(endless)) << "an endless stream ended after its first play";
    EXPECT_EQ(endlessDone, 0);
    EXPECT_EQ(clickDone, 1);
    EXPECT_FALSE(mixer.isPlaying(click));
    // The device's format: 44.1 kHz, 16-bit stereo.
    constexpr std::size_t kTuneBytes = 44100 * 4 * 400 / 1000;
    const std::size_t clickBytes = mixer.decodedBytes();
    EXPECT_GT(clickBytes, 0u);
    EXPECT_LT(clickBytes, kTuneBytes) << "the streamed tune was decoded whole";

    int beside = 0;
    auto second = mixer.play("Tune", 1, [&] { ++beside; });
    ASSERT_TRUE(second.valid());
    pollUntil([&] { return beside > 0; }, std::chrono::seconds(5));
    EXPECT_EQ(beside, 1);
    EXPECT_GT(mixer.decodedBytes() - clickBytes, kTuneBytes * 9 / 10);
    EXPECT_TRUE(mixer.isPlaying(endless));

    mixer.stop(endless);
    EXPECT_FALSE(mixer.isPlaying(endless));
    pollUntil([&] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(endlessDone, 0);
    int again = 0;
    ASSERT_TRUE(mixer.play("Tune", 1, [&] { ++again; }).valid()); // the stream is free again
    pollUntil([&] { return again > 0; }, std::chrono::seconds(5));
    EXPECT_EQ(again, 1);
}

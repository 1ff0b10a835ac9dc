/*
 * Runs the music controller on a headless mixer, where sound lengths pass only as fast as a manual
 * clock is moved and the services are polled. Each test starts from a reset controller and new
 * services, as the controller is a singleton whose registry would otherwise carry over. The checks
 * set the controller's record of named sounds beside the mixer's state of the same channels, since
 * a sound can be registered and yet muted, or still sounding after its name has passed to a newer
 * channel.
 */
#include "steps/MusicController.h"

#include "platform/ManualClock.h"
#include "platform/Mixer.h"
#include "platform/Services.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace steps {
namespace {

// The shipped sounds on the headless (silent) mixer, whose plays complete after their real
// length on the virtual clock.
class Music : public ::testing::Test {
protected:
    void SetUp() override { useSounds(soundFolder()); }
    // The environment variable wins over the compiled-in path, so the same binary can run against
    // another source tree.
    static std::string soundFolder() {
        const char* src = std::getenv("FROSTY_SOURCE_DIR");
        return std::string(src ? src : FROSTY_SOURCE_DIR) + "/assets/sounds";
    }
    // The controller is reset while the old services still exist, because it refers to channels of
    // their mixer; TearDown keeps the same order. SetUp has already called this once when a test
    // calls it again to change the folder.
    void useSounds(const std::string& folder) {
        MusicController::reset();
        services.reset();
        platform::ServicesConfig config;
        config.dataDir = std::filesystem::temp_directory_path() / "frosty-music-test";
        config.soundFolder = folder;
        config.headless = true;
        services = std::make_unique<platform::Services>(std::move(config), clock);
    }
    void TearDown() override {
        MusicController::reset();
        services.reset();
    }
    // Moves time in steps of a thirtieth of a second, polling after each so that completions
    // arrive in order. The last step is not shortened: advance(1) moves the clock a full 33.3 ms.
    void advance(double ms) {
        for (double t = 0; t < ms; t += 1000.0 / 30) {
            clock.advance(1000.0 / 30);
            services->poll();
        }
    }
    platform::Mixer& mixer() { return services->mixer(); }

    platform::ManualClock clock;
    std::unique_ptr<platform::Services> services;
    LogCapture log;
};

TEST_F(Music, SameEffectTwiceKeepsTheSecondAndEachCompletionCleansItsOwn) {
    auto& m = MusicController::getInstance();
    m.play("Tan", 1);
    auto first = m.getActiveChannel("Tan");
    advance(100);
    m.play("Tan", 1);
    auto second = m.getActiveChannel("Tan");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(mixer().isPlaying(first)); // both sound
    // Goes one step at a time because the second play began only about 100 ms after the first: a
    // larger jump could end both. The 300 rounds allow about 10 seconds of virtual time.
    for (int i = 0; i < 300 && mixer().isPlaying(first); ++i) {
        advance(1);
    }
    ASSERT_FALSE(mixer().isPlaying(first));
    ASSERT_TRUE(mixer().isPlaying(second));
    // The first's completion found no entry of its own: the second's stays.
    EXPECT_EQ(m.getActiveChannel("Tan"), second);
    advance(3000);
    EXPECT_FALSE(m.isActive("Tan")); // the second's completion removed its own entry
}

TEST_F(Music, OffStartsNothingAndMutesWhatPlays) {
    auto& m = MusicController::getInstance();
    ASSERT_TRUE(m.hasBackgroundMusic());
    m.setIsRunning(true);
    auto bg = m.backgroundChannel();
    EXPECT_TRUE(mixer().isPlaying(bg));
    m.setIsRunning(true); // twice: the music is left alone
    EXPECT_EQ(m.backgroundChannel(), bg);
    m.play("freeze"); // endless
    m.setIsRunning(false);
    EXPECT_FALSE(m.backgroundChannel());
    EXPECT_DOUBLE_EQ(m.getSoundVolume("freeze"), 0); // muted, still registered
    m.play("Do", 1);
    EXPECT_FALSE(m.isActive("Do"));
    m.playSound("Do", 1); // playSound starts it anyway, silent
    EXPECT_TRUE(m.isActive("Do"));
    EXPECT_DOUBLE_EQ(m.getSoundVolume("Do"), 0);
}

TEST_F(Music, StopAllSoundLeavesTheMusic) {
    auto& m = MusicController::getInstance();
    m.setIsRunning(true);
    m.play("freeze");
    // The sound is registered under the key given, not under its file name, so "tapKey" is the
    // name to ask for.
    m.playKeySound("Tan", "tapKey", 1);
    EXPECT_TRUE(m.isActive("tapKey"));
    m.stopAllSound();
    EXPECT_FALSE(m.isActive("freeze"));
    EXPECT_FALSE(m.isActive("tapKey"));
    EXPECT_TRUE(mixer().isPlaying(m.backgroundChannel()));
}

TEST_F(Music, EndlessEffectsStayRegisteredAndMissingOnesAreLogged) {
    auto& m = MusicController::getInstance();
    m.play("freeze", -1);
    m.play("Tan", 0);
    // Twenty seconds of virtual time, so that a completion that wrongly removed either entry would
    // have shown.
    advance(20000);
    EXPECT_TRUE(m.isActive("freeze"));
    EXPECT_TRUE(m.isActive("Tan")); // count 0 is not watched
    m.stop("freeze");
    m.stop("neverPlayed");
    EXPECT_FALSE(m.isActive("freeze"));
    // A name that is not registered reads as -1, which keeps it distinct from a muted sound at 0.
    EXPECT_DOUBLE_EQ(m.getSoundVolume("neverPlayed"), -1);
    m.play("noSuchSound");
    // The log is not cleared within the test, so the counts add up: one for play, two after
    // playSound, and still two after both key plays.
    EXPECT_EQ(log.count("soundError:noSuchSound"), 1);
    m.playSound("noSuchSound");
    EXPECT_EQ(log.count("soundError:noSuchSound"), 2);
    m.playKeySound("noSuchSound", "", 1); // quiet
    m.playKeySound("noSuchSound", "key", 1);
    EXPECT_EQ(log.count("soundError:noSuchSound"), 2);
    EXPECT_FALSE(m.isActive("noSuchSound"));
    EXPECT_FALSE(m.isActive("key"));
}

TEST_F(Music, VolumeSettersFollowTheSwitch) {
    auto& m = MusicController::getInstance();
    m.setIsRunning(true);
    m.play("freeze");
    m.setSoundVolume("freeze", 0.4);
    EXPECT_DOUBLE_EQ(m.getSoundVolume("freeze"), 0.4);
    m.setSoundVolume("neverPlayed", 0.4); // nothing registered: nothing happens
    EXPECT_DOUBLE_EQ(m.getSoundVolume("neverPlayed"), -1);

    m.setBgSoundVolume(0.5); // the music and every effect
    EXPECT_DOUBLE_EQ(mixer().volume(m.backgroundChannel()), 0.5);
    EXPECT_DOUBLE_EQ(m.getSoundVolume("freeze"), 0.5);
    m.play("Tan", 1); // a new effect starts at the stored volume
    EXPECT_DOUBLE_EQ(m.getSoundVolume("Tan"), 0.5);

    m.setIsRunning(false);
    m.setSoundVolume("freeze", 0.9); // off: ignored
    EXPECT_DOUBLE_EQ(m.getSoundVolume("freeze"), 0);
    m.setBgSoundVolume(0.7); // stored, effects stay muted
    EXPECT_DOUBLE_EQ(m.getSoundVolume("freeze"), 0);
    m.setIsRunning(true); // back on at the stored volume
    EXPECT_DOUBLE_EQ(mixer().volume(m.backgroundChannel()), 0.7);
    EXPECT_DOUBLE_EQ(m.getSoundVolume("freeze"), 0.7);
    EXPECT_DOUBLE_EQ(mixer().masterVolume(), 1);
}

TEST_F(Music, WithoutBackgroundMusicOffStillMeansSilent) {
    const auto folder = std::filesystem::temp_directory_path() / "frosty-music-no-bg";
    std::filesystem::create_directories(folder);
    // Only two effects are copied, which leaves the folder without background music. Overwriting
    // lets the copy succeed when an earlier run left its files behind.
    for (const char* name : {"Tan.ogg", "freeze.ogg"}) {
        std::filesystem::copy_file(soundFolder() + "/" + name, folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    useSounds(folder.string());
    auto& m = MusicController::getInstance();
    ASSERT_FALSE(m.hasBackgroundMusic());
    m.play("freeze");
    m.setIsRunning(false);
    EXPECT_FALSE(m.isRunning());
    EXPECT_DOUBLE_EQ(m.getSoundVolume("freeze"), 0); // muted
    m.play("Tan", 1);
    EXPECT_FALSE(m.isActive("Tan")); // nothing new starts
    m.setIsRunning(true);
    EXPECT_TRUE(m.isRunning());
    // The volume was never set in this test, so switching on again returns the effect to full
    // volume.
    EXPECT_DOUBLE_EQ(m.getSoundVolume("freeze"), 1);
    EXPECT_FALSE(m.backgroundChannel());
    m.play("Tan", 1);
    EXPECT_TRUE(m.isActive("Tan"));
    // Controller and services are released before their sound folder is deleted. TearDown then
    // repeats both calls on what is already reset.
    MusicController::reset();
    services.reset();
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace steps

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
    void SetUp() override {
        const char* src = std::getenv("FROSTY_SOURCE_DIR");
        platform::ServicesConfig config;
        config.dataDir = std::filesystem::temp_directory_path() / "frosty-music-test";
        config.soundFolder = std::string(src ? src : FROSTY_SOURCE_DIR) + "/assets/sounds";
        config.headless = true;
        services = std::make_unique<platform::Services>(std::move(config), clock);
        MusicController::reset();
    }
    void TearDown() override {
        MusicController::reset();
        services.reset();
    }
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
    m.play("Tan", 1);
    auto second = m.getActiveChannel("Tan");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(mixer().isPlaying(first)); // both sound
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
    advance(20000);
    EXPECT_TRUE(m.isActive("freeze"));
    EXPECT_TRUE(m.isActive("Tan")); // count 0 is not watched
    m.stop("freeze");
    m.stop("neverPlayed");
    EXPECT_FALSE(m.isActive("freeze"));
    EXPECT_DOUBLE_EQ(m.getSoundVolume("neverPlayed"), -1);
    m.play("noSuchSound");
    EXPECT_EQ(log.lines().back(), "soundError:noSuchSound");
    m.playKeySound("noSuchSound", "", 1); // quiet
    EXPECT_EQ(log.lines().back(), "soundError:noSuchSound");
}

} // namespace
} // namespace steps

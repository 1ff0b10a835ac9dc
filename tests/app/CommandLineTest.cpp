#include "app/CommandLine.h"

#include "app/ServicesSetup.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace app {
namespace {

CommandLine::Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "frosty-chef");
    std::vector<const char*> argv;
    for (const auto& a : args) {
        argv.push_back(a.c_str());
    }
    return CommandLine::parse(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, ExtensionKnobsReachTheServices) {
    auto p = parse({"--headless", "--frames", "30", "--ads", "nofill", "--ad-latency", "250",
                    "--adid", "limited", "--device-plugin", "broken", "--screen-inches", "5.5",
                    "--language", "de", "--save-dir", "/tmp/pictures"});
    ASSERT_FALSE(p.exitCode);
    EXPECT_EQ(p.options.frames, 30);
    auto c = ServicesSetup::configFrom(p.options, "/assets");
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.soundFolder, "/assets/sounds");
    EXPECT_TRUE(c.ads.supported);
    EXPECT_FALSE(c.ads.fill);
    EXPECT_DOUBLE_EQ(c.ads.latencyMs, 250);
    EXPECT_TRUE(c.advertisingId.limitAdTracking);
    EXPECT_TRUE(c.promotionPlugin.failCalls);
    EXPECT_TRUE(c.promotionPlugin.supported);
    EXPECT_DOUBLE_EQ(c.capabilities.screenInches, 5.5);
    EXPECT_EQ(c.device.language, "de");
    EXPECT_EQ(c.saveDir, "/tmp/pictures");

    auto d = ServicesSetup::configFrom(parse({}).options, "a");
    EXPECT_TRUE(d.ads.supported && d.ads.fill && d.advertisingId.supported && d.rater.supported);
    EXPECT_FALSE(d.advertisingId.limitAdTracking || d.promotionPlugin.failCalls);
}

TEST(CommandLineTest, BadValuesAreUsageErrors) {
    for (std::vector<std::string> bad : {std::vector<std::string>{"--ads", "maybe"},
                                         {"--adid", "sometimes"},
                                         {"--frames", "-3"},
                                         {"--screen-inches", "0"},
                                         {"--no-such-option"}}) {
        auto p = parse(bad);
        ASSERT_TRUE(p.exitCode) << bad[0];
        EXPECT_NE(*p.exitCode, 0) << bad[0];
    }
    auto help = parse({"--help"});
    ASSERT_TRUE(help.exitCode);
    EXPECT_EQ(*help.exitCode, 0);
}

} // namespace
} // namespace app

namespace app {
namespace {

TEST(CommandLineTest, SceneToolValues) {
    auto p =
        parse({"--step", "31", "--scene", "PrepScene", "--state", "par0=4,par2=-3,select_bow=4",
               "--autoplay", "--autoplay-seed", "7", "--record-every", "5"});
    ASSERT_FALSE(p.exitCode);
    EXPECT_EQ(p.options.step, 31);
    EXPECT_EQ(p.options.scene, "PrepScene");
    using Entries = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(p.options.state, (Entries{{"par0", 4}, {"par2", -3}, {"select_bow", 4}}));
    EXPECT_TRUE(p.options.autoplay);
    EXPECT_EQ(p.options.autoplaySeed, 7u);
    EXPECT_EQ(p.options.recordEvery, 5);
    EXPECT_FALSE(parse({}).options.step);
}

TEST(CommandLineTest, BadSceneToolValuesExitTwo) {
    for (std::vector<std::string> bad : {std::vector<std::string>{"--step", "40"},
                                         {"--step", "-1"},
                                         {"--state", "par0"},
                                         {"--state", "par0=4,"},
                                         {"--state", "par0=4,,par1=2"},
                                         {"--state", "=4"},
                                         {"--state", "par0=four"},
                                         {"--state", "par0=4.5"},
                                         {"--state", "par 0=4"},
                                         {"--record-every", "0"},
                                         {"--dump-tree", "/no/such/folder/tree.json"},
                                         {"--dump-tree", "/tmp"},
                                         {"--autoplay-report", "/no/such/folder/r.json"},
                                         {"--record", "/no/such/folder/frames"}}) {
        auto p = parse(bad);
        ASSERT_TRUE(p.exitCode) << bad[0] << " " << bad[1];
        EXPECT_EQ(*p.exitCode, 2) << bad[0] << " " << bad[1];
    }
}

} // namespace
} // namespace app

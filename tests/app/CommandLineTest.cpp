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
    EXPECT_EQ(c.saveDialog.picturesFolder, "/tmp/pictures"); // the window's dialog too

    auto d = ServicesSetup::configFrom(parse({}).options, "a");
    EXPECT_TRUE(d.ads.supported && d.ads.fill && d.advertisingId.supported && d.rater.supported);
    EXPECT_FALSE(d.advertisingId.limitAdTracking || d.promotionPlugin.failCalls);
    EXPECT_TRUE(d.saveDialog.picturesFolder.empty()); // the desktop's pictures folder
}

TEST(CommandLineTest, BadValuesAreUsageErrors) {
    for (std::vector<std::string> bad : {std::vector<std::string>{"--ads", "maybe"},
                                         {"--adid", "sometimes"},
                                         {"--frames", "-3"},
                                         {"--frames", "-1"},
                                         {"--frames", "abc"},
                                         {"--frames", "1.5"},
                                         {"--frames", "99999999999999999999"},
                                         {"--frames", "2147483648"},
                                         {"--frames"},
                                         {"--screen-inches", "0"},
                                         {"--screen-inches", "100"},
                                         {"--screen-inches", "nan"},
                                         {"--ad-latency", "nan"},
                                         {"--ad-latency", "1e300"},
                                         {"--ad-latency", "inf"},
                                         {"--ad-autoclose", "-5"},
                                         {"--language", ""},
                                         {"--language", "../../etc"},
                                         {"--language", "x"},
                                         {"--language", "de-"},
                                         {"--screenshot", "shot.jpg"},
                                         {"--screenshot", "shot"},
                                         {"--screenshot", "/no/such/folder/shot.png"},
                                         {"--log", "/no/such/folder/log.txt"},
                                         {"--input", "/no/such/script.txt"},
                                         {"--no-such-option"},
                                         {"--bogus"}}) {
        auto p = parse(bad);
        const std::string args = bad[0] + (bad.size() > 1 ? " " + bad[1] : "");
        ASSERT_TRUE(p.exitCode) << args;
        EXPECT_EQ(*p.exitCode, 2) << args;
    }
    auto help = parse({"--help"});
    ASSERT_TRUE(help.exitCode);
    EXPECT_EQ(*help.exitCode, 0);
}

TEST(CommandLineTest, ValuesAtTheirBoundsAreTaken) {
    for (std::vector<std::string> good :
         {std::vector<std::string>{"--frames", "0"},
          {"--frames", "2147483647"},
          {"--screen-inches", "1"},
          {"--screen-inches", "99"},
          {"--ad-latency", "0"},
          {"--ad-latency", "600000"},
          {"--language", "xx_YY"}, // well-formed: a language without texts falls back
          {"--language", "pt-BR"},
          {"--language", "zh_Hant"},
          {"--language", "es-419"},
          {"--screenshot", "/tmp/shot.PNG"}}) {
        auto p = parse(good);
        EXPECT_FALSE(p.exitCode) << good[0] << " " << good[1];
    }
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

#include "TempDir.h"
#include "platform/DesktopDeviceInfo.h"
#include "platform/FixedDeviceCapabilities.h"
#include "platform/ManualClock.h"
#include "platform/ScriptedAccelerometer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using platform::DesktopDeviceInfo;

TEST(DeviceInfo, LanguageCodeFromTheLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "en"},
        {"de_DE", "de"},
        {"pt_BR.UTF-8", "pt-BR"},
        {"pt_PT", "pt-PT"},
        {"zh_TW.UTF-8", "zh-TW"},
        {"zh_CN", "zh-CN"},
        {"fr", "fr"},
        {"C", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"C.UTF-8", "en"},
        {"sr_RS@latin", "sr"},
    };
    for (const auto& [locale, code] : cases) {
        EXPECT_EQ(DesktopDeviceInfo::languageFromLocale(locale), code) << locale;
    }
}

TEST(DeviceInfo, SettingsOverrideAndRuntimeVersionKeepsItsSystemCode) {
    platform::ManualClock clock;
    platform::DeviceConfig config;
    config.language = "es";
    config.screenWidth = 2560;
    config.screenHeight = 1600;
    DesktopDeviceInfo device(clock, config, [] { return true; });
    EXPECT_EQ(device.language(), "es");
    EXPECT_EQ(device.screenSize().width, 2560);
    EXPECT_EQ(device.screenSize().height, 1600);
    EXPECT_EQ(device.runtimeVersion().substr(0, 3), "LNX");
    EXPECT_EQ(device.manufacturer(), "Linux");

    config.runtimeVersion = "X";
    LogCapture log;
    DesktopDeviceInfo odd(clock, config, [] { return true; });
    EXPECT_EQ(odd.runtimeVersion(), "LNX 1.0");
    EXPECT_EQ(log.count("has no system code"), 1);
}

TEST(DeviceInfo, NetworkChangesAreSentFromPollOnlyWhenTheStateChanges) {
    platform::ManualClock clock;
    bool up = true;
    int probes = 0;
    platform::DeviceConfig config;
    config.networkPollMs = 5000;
    DesktopDeviceInfo device(clock, config, [&] {
        ++probes;
        return up;
    });
    std::vector<bool> changes;
    device.networkChanged.add([&](bool online) { changes.push_back(online); });
    EXPECT_TRUE(device.online());

    up = false;
    clock.advance(4000);
    device.poll();
    EXPECT_TRUE(changes.empty()) << "looked before the interval";
    clock.advance(1000);
    device.poll();
    device.poll();
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_FALSE(device.online());
    clock.advance(5000);
    device.poll(); // still down: no news
    up = true;
    clock.advance(5000);
    device.poll();
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(probes, 4);

    config.networkPollMs = 0;
    DesktopDeviceInfo never(clock, config, [&] { return ++probes, false; });
    clock.advance(100000);
    never.poll();
    EXPECT_TRUE(never.online());
    EXPECT_EQ(probes, 4);
}

TEST(Accelerometer, ScriptedReadingsArriveInPollHeldOnesEveryInterval) {
    platform::ManualClock clock;
    platform::ScriptedAccelerometer accel(clock);
    std::vector<platform::AccelerometerReading> got;
    accel.readings.add([&](const platform::AccelerometerReading& r) { got.push_back(r); });

    accel.push(0.0, -1.0, 0.1);
    accel.push(0.5, 0.0, 0.0);
    EXPECT_TRUE(got.empty());
    clock.set(100);
    accel.poll();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_DOUBLE_EQ(got[0].y, -1.0);
    EXPECT_DOUBLE_EQ(got[1].x, 0.5);
    EXPECT_DOUBLE_EQ(got[1].timeMs, 100);

    got.clear();
    accel.setIntervalMs(100);
    accel.hold(0.3, 0, 0);
    for (int t = 1; t <= 10; ++t) {
        clock.set(100 + t * 1000.0 / 30);
        accel.poll();
    }
    EXPECT_EQ(got.size(), 3u); // about 333 ms at one reading per 100 ms
    accel.release();
    clock.advance(1000);
    accel.poll();
    EXPECT_EQ(got.size(), 3u);

    accel.setSupported(false);
    accel.push(1, 1, 1);
    accel.poll();
    EXPECT_EQ(got.size(), 3u);
}

TEST(DeviceCapabilities, TabletFromTheScreenDiagonal) {
    const std::pair<double, bool> cases[] = {{10.1, true}, {7.0, true}, {6.9, false}, {5.5, false}};
    for (const auto& [inches, tablet] : cases) {
        platform::FixedDeviceCapabilities caps({inches, 7.0});
        EXPECT_EQ(caps.isTablet(), tablet) << inches;
        EXPECT_DOUBLE_EQ(caps.screenInches(), inches);
    }
    LogCapture log;
    platform::FixedDeviceCapabilities bad({-3, 7.0});
    EXPECT_DOUBLE_EQ(bad.screenInches(), 10.1);
    EXPECT_EQ(log.lines().size(), 1u);
}

/*
 * Runs the whole set of platform services as a host would, once headless and once on the desktop
 * path with no usable audio driver. Requests go in first and their callbacks are gathered in a
 * list or a counter; they are delivered when poll() is called, while a manual clock supplies the
 * game's time. Work on other threads, such as HTTP and the opening of the audio device, needs real
 * time as well, so the loops sleep briefly and give up at a deadline. Files are checked after the
 * services have ended.
 */
#include "platform/Services.h"

#include "LoopbackServers.h"
#include "SoundFixtures.h"
#include "TempDir.h"
#include "platform/AtomicFile.h"
#include "platform/ManualClock.h"
#include "support/LogCapture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

// The headless set, driven only by its one poll() as the host does at each tick.
TEST(Services, HeadlessSetDeliversEverythingFromItsOnePoll) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "sounds");
    SoundFixtures::writeWav(dir.path() / "sounds/Click.wav", 100);
    auto server = std::make_unique<httplib::Server>();
    server->Get("/ping", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("pong", "text/plain");
    });
    LoopbackHttpServer http(std::move(server));

    platform::ManualClock clock;
    platform::ServicesConfig config;
    config.dataDir = dir.path() / "data";
    config.soundFolder = dir.path() / "sounds";
    config.saveDir = dir.path() / "saved";
    config.headless = true;
    config.device.language = "fr";
    config.ads.latencyMs = 200;
    LogCapture log;
    {
        platform::Services services(config, clock);
        EXPECT_NE(services.scriptedAccelerometer(), nullptr);
        EXPECT_EQ(services.device().language(), "fr");

        std::vector<std::string> happened;
        services.http().get(http.url("/ping"), [&](const platform::HttpResult& r) {
            happened.push_back("http " + r.body);
        });
        // The request counts as in flight until its callback has been delivered, so this holds
        // even if the server has already answered.
        EXPECT_EQ(services.httpInFlight(), 1u);
        services.mixer().play("Click", 1, [&] { happened.push_back("sound"); });
        services.saveDialog().save("traceImg.jpg", "JPEG", [&](const platform::SaveOutcome& o) {
            happened.push_back(o.saved ? "saved" : "not saved");
        });
        services.adNetwork().initialise("");
        services.adNetwork().createInterstitial("unit");
        services.adNetwork().loadInterstitial({});
        // The listener is added after the load was requested and still hears of it, because the
        // event waits for a poll. It adds an entry for whatever event comes, so the exact list
        // below also shows that just one had arrived.
        services.adNetwork().events.add(
            [&](const platform::AdEvent&) { happened.push_back("ad loaded"); });
        services.scriptedAccelerometer()->push(0, -1, 0);
        services.accelerometer().readings.add(
            [&](const platform::AccelerometerReading&) { happened.push_back("tilt"); });
        services.opener().open("https://example.org/more");
        services.records().record("localization").set("loc", "fr");
        // Nothing may call back from inside the requesting call, not even the services that could
        // answer at once.
        EXPECT_TRUE(happened.empty());

        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Each round moves the game's clock by 33.3 milliseconds, so about six rounds cover the ad
        // latency of 200, while the short real sleep gives the HTTP threads time to answer. The
        // limit of ten seconds turns a lost callback into a failed comparison instead of an
        // endless loop.
        while (happened.size() < 5 && std::chrono::steady_clock::now() < end) {
            clock.advance(1000.0 / 30);
            services.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The order of arrival depends on real threads, so the entries are sorted before they are
        // compared.
        std::sort(happened.begin(), happened.end());
        EXPECT_EQ(happened,
                  (std::vector<std::string>{"ad loaded", "http pong", "saved", "sound", "tilt"}));
        EXPECT_EQ(services.httpInFlight(), 0u);
    }
    EXPECT_EQ(log.count("[open] https://example.org/more"), 1);
    EXPECT_EQ(platform::AtomicFile::read(dir.path() / "saved/traceImg.jpg"), "JPEG");
    // The test never flushes this record itself; the services have to save it by the time they
    // end.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data/records/localization.json"));
}

// Without an audio device the desktop set falls back to the silent mixer, with one line: sounds
// still start and complete on the game's clock.
TEST(Services, WithoutAnAudioDeviceSoundsPlaySilently) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "sounds");
    SoundFixtures::writeWav(dir.path() / "sounds/Click.wav", 100);
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv() may invalidate the pointer from getenv(). Afterwards
    // the pointer only tells whether the variable was set at all, which decides between restoring
    // and removing it.
    const std::string saved = before != nullptr ? before : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::ManualClock clock;
    platform::ServicesConfig config;
    config.dataDir = dir.path() / "data";
    config.soundFolder = dir.path() / "sounds";
    config.headless = false;
    LogCapture log;
    {
        // The driver name has to be in the environment before this line, since construction starts
        // the search for a device.
        platform::Services services(config, clock);
        // The device is asked for on a thread of its own; the answer is told on a poll.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (log.count("[Sound]") == 0 && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            services.poll();
        }
        EXPECT_EQ(log.count("[Sound]"), 1) << log.all();
        EXPECT_EQ(log.count("sounds play silently"), 1);
        int completions = 0;
        auto ch = services.mixer().play("Click", 1, [&] { ++completions; });
        EXPECT_TRUE(ch.valid());
        // 500 milliseconds are well past the 100 of the clip, so a single poll must report its
        // end, and exactly once.
        clock.advance(500);
        services.poll();
        EXPECT_EQ(completions, 1);
    }
    if (before != nullptr) {
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
}

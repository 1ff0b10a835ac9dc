#include "app/FrameExchange.h"
#include "app/ParkedThread.h"
#include "platform/ThreadUrgency.h"

#include <atomic>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

int niceness() {
    errno = 0;
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
}

} // namespace

// The game thread hands frames to the drawing thread one at a time: a second frame waits until
// the first is taken, none is lost or drawn twice, and what the drawing thread gives back comes
// to the game thread once. A finished game is told only once its last frame is taken.
TEST(WindowThreads, FramesGoOverOneAtATimeAndNoneIsLost) {
    app::FrameExchange exchange;
    constexpr int kFrames = 200;
    std::vector<int> drawn;
    std::thread drawing([&] {
        for (;;) {
            if (auto f = exchange.takeFrame(std::chrono::milliseconds(1))) {
                drawn.push_back(f->list.width);
                exchange.giveDrawMs(f->list.width);
            } else if (exchange.finished()) {
                break;
            }
        }
    });
    std::vector<double> back;
    for (int i = 1; i <= kFrames; ++i) {
        app::FrameExchange::Frame f;
        f.list.width = i;
        exchange.handOver(std::move(f));
        for (double ms : exchange.takeDrawn().drawMs) {
            back.push_back(ms);
        }
    }
    exchange.finish();
    drawing.join();
    for (double ms : exchange.takeDrawn().drawMs) {
        back.push_back(ms);
    }
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(kFrames));
    for (int i = 0; i < kFrames; ++i) {
        EXPECT_EQ(drawn[static_cast<std::size_t>(i)], i + 1);
        EXPECT_EQ(back[static_cast<std::size_t>(i)], i + 1);
    }
    EXPECT_TRUE(exchange.takeDrawn().drawMs.empty());

    app::FrameExchange ending;
    ending.handOver({});
    ending.finish();
    EXPECT_FALSE(ending.finished()) << "finished with a frame still to draw";
    EXPECT_TRUE(ending.takeFrame(std::chrono::milliseconds(0)).has_value());
    EXPECT_TRUE(ending.finished());
}

// The game thread is started before the drawing thread makes itself less urgent, and keeps the
// urgency it had; a thread never given its job ends with its owner.
TEST(WindowThreads, AParkedThreadKeepsTheUrgencyItStartedWith) {
    int before = niceness();
    std::atomic<int> seen{-100};
    std::thread caller([&] {
        app::ParkedThread game;
        ASSERT_TRUE(platform::ThreadUrgency::lower(3));
        game.run([&] { seen = niceness(); });
        game.join();
        EXPECT_EQ(niceness(), before + 3);
        app::ParkedThread idle; // never given a job
    });
    caller.join();
    EXPECT_EQ(seen.load(), before);
}

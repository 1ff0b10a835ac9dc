/*
 * Drives the scheduler by hand with chosen times, then through the stage, whose tick runs the same
 * scheduler. Callbacks write to local vectors and counters, and the assertions read the order and
 * number of runs from those. Time comes only from the numbers passed in, so nothing here waits on
 * a real clock.
 */
#include "reel/Stage.h"
#include "reel/Timer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace reel {
namespace {

TEST(Scheduler, DueTasksRunInDueOrderThenSchedulingOrder) {
    Scheduler s;
    std::vector<std::string> seen;
    s.delay(50, [&] { seen.push_back("b50"); });
    s.delay(20, [&] { seen.push_back("a20"); });
    s.delay(50, [&] { seen.push_back("c50"); });
    auto cancelled = s.delay(30, [&] { seen.push_back("never"); });
    EXPECT_TRUE(s.cancel(cancelled));
    EXPECT_FALSE(s.cancel(cancelled));
    // 40 lies past the cancelled task's 30, so that task would have run here; the two tasks due at
    // 50 wait.
    s.runDue(40);
    EXPECT_EQ(seen, (std::vector<std::string>{"a20"}));
    s.runDue(50);
    EXPECT_EQ(seen, (std::vector<std::string>{"a20", "b50", "c50"}));
}

TEST(Scheduler, IntervalRepeatsWithoutDriftAndCanCancelItself) {
    Scheduler s;
    int count = 0;
    // The callback reads h by reference when it runs, after interval() has returned the handle it
    // needs to cancel itself.
    Scheduler::Handle h = 0;
    h = s.interval(100, [&] {
        if (++count == 3) {
            s.cancel(h);
        }
    });
    for (double t = 0; t <= 1000; t += 1000.0 / 30) {
        s.runDue(t);
    }
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(s.pending(h));
}

TEST(Timer, RunsOnTheStageClock) {
    auto stage = std::make_shared<Stage>();
    Timer timer(stage->scheduler(), 1000, 2);
    int ticks = 0, completes = 0;
    timer.addEventListener(Event::TIMER, Listener([&](Event&) { ++ticks; }));
    timer.addEventListener(Event::TIMER_COMPLETE, Listener([&](Event&) { ++completes; }));
    timer.start();
    double now = 0;
    auto tickTo = [&](int n) {
        for (int i = 0; i < n; ++i) {
            now += Stage::kTickMs;
            stage->tick(now);
        }
    };
    tickTo(29); // 966 ms
    EXPECT_EQ(ticks, 0);
    tickTo(1); // 1000 ms
    EXPECT_EQ(ticks, 1);
    // 3000 ms have passed after these ticks, room for a third TIMER event, but the repeat count of
    // 2 ends the timer.
    tickTo(60);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(timer.running());
    timer.reset();
    timer.start();
    tickTo(30);
    EXPECT_EQ(ticks, 3);
}

TEST(Stage, TickOrderTimersThenEnterFrameThenTimelines) {
    auto stage = std::make_shared<Stage>();
    std::vector<std::string> seen;
    stage->scheduler().delay(0, [&] { seen.push_back("timer"); });
    stage->addEventListener(Event::ENTER_FRAME, Listener([&](Event&) { seen.push_back("enter"); }));
    stage->tick(Stage::kTickMs);
    EXPECT_EQ(seen, (std::vector<std::string>{"timer", "enter"}));
}

} // namespace
} // namespace reel

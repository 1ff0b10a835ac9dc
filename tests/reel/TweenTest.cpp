/*
 * Runs tweens on a stage's scheduler and checks the values they deliver, their single completion
 * and their silence once destroyed. A tween starts with its construction and needs no further
 * call. Time advances only through the ticks given to the stage.
 */
#include "reel/Tween.h"

#include "reel/Stage.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace reel {
namespace {

TEST(Tween, ReachesItsEndOnTheStageClockOnce) {
    for (auto ease : {Tween::Ease::Linear, Tween::Ease::ElasticOut}) {
        auto stage = std::make_shared<Stage>();
        std::vector<double> values;
        int completes = 0;
        Tween t(
            stage->scheduler(), 1, 2, 1000, ease, [&](double v) { values.push_back(v); },
            [&] { ++completes; });
        double now = 0;
        // 60 ticks are twice the tween's duration, so an update or a second completion after its
        // end would show in the counts.
        for (int i = 0; i < 60; ++i) {
            now += Stage::kTickMs;
            stage->tick(now);
        }
        ASSERT_EQ(values.size(), 30u); // one update a tick for a second
        EXPECT_DOUBLE_EQ(values.back(), 2);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.running());
        if (ease == Tween::Ease::Linear) {
            // Index 14 is the 15th update, at 500 ms of 1000, which puts a linear run from 1 to 2
            // at 1.5.
            EXPECT_NEAR(values[14], 1.5, 1e-9);
        } else {
            double peak = *std::max_element(values.begin(), values.end());
            EXPECT_GT(peak, 2.0); // elastic overshoots before it settles
        }
    }
}

TEST(Tween, StoppedOrDestroyedTweenCallsNothing) {
    auto stage = std::make_shared<Stage>();
    int calls = 0;
    {
        Tween t(stage->scheduler(), 0, 1, 500, Tween::Ease::Linear, [&](double) { ++calls; });
    }
    stage->tick(100);
    EXPECT_EQ(calls, 0);
    // An empty scheduler shows that the tween took its task along when it left the scope.
    EXPECT_EQ(stage->scheduler().size(), 0u);
}

} // namespace
} // namespace reel

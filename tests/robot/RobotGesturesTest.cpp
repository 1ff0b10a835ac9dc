// The autoplay robot's performance of each component's gesture, delivered through the stage's
// input path and the scripted accelerometer, completes the component.
#include "app/GesturePlayer.h"
#include "framework/GestureSource.h"
#include "link/CutHelp.h"
#include "link/GestureStage.h"
#include "steps/DataVo.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The first object under `root` that waits for the player, in display order.
const framework::GestureSource* waiting(reel::Container& root) {
    const framework::GestureSource* found = nullptr;
    root.forEachDescendant([&](reel::DisplayObject& o) {
        auto* source = dynamic_cast<const framework::GestureSource*>(&o);
        if (found == nullptr && source != nullptr && source->waiting()) {
            found = source;
        }
    });
    return found;
}

// Plays what waits, round after round, until `done` holds or nothing waits any more.
bool playThrough(GestureStage& g, reel::Container& root, const std::function<bool()>& done) {
    app::GesturePlayer player(1);
    long tick = 0;
    for (int round = 0; round < 20 && !done(); ++round) {
        const auto* source = waiting(root);
        if (source == nullptr) {
            g.tick(10); // a moment for timers (buttons that join later)
            tick += 10;
            continue;
        }
        for (const auto& e : player.play(*source->gesture(), tick)) {
            for (; tick < e.tick; ++tick) {
                g.tick();
            }
            if (e.kind == "down") {
                g.st().pointerDown({e.x, e.y});
            } else if (e.kind == "move") {
                g.st().pointerMove({e.x, e.y});
            } else if (e.kind == "up") {
                g.st().pointerUp({e.x, e.y});
            } else if (e.kind == "accel") {
                g.services->scriptedAccelerometer()->push(e.x, e.y, e.z);
            }
        }
        g.tick(8);
        tick += 8;
    }
    return done();
}

TEST(RobotGestures, EveryComponentIsCompletedByItsGesture) {
    struct Case {
        const char* host;
        int reachFrame; // 0: done is a stored value or a message
        std::function<void(GestureStage&, reel::Clip&)> setUp;
        std::function<bool(GestureStage&)> done;
    } cases[] = {
        {"GxOneWayHost", 2, {}, {}},
        {"GxTwoWayHost", 3, {}, {}},
        {"GxMoveEndHost", 2, {}, {}},
        // Without `skip` each stroke step must exceed 20 units, and a stroke starts only when the
        // finger comes onto the area.
        {"GxProgressHost", 3, {}, {}},
        {"GxProgressSkipHost", 3, {}, {}},
        {"GxTapHost", 4, {}, {}},
        {"GxClickOnHost", 10, [](GestureStage&, reel::Clip& h) { h.gotoAndPlay(5); }, {}},
        {"GxRubHost", 5, {}, {}},
        {"GxAllHitHost", 3, [](GestureStage&, reel::Clip&) { steps::DataVo::set("par8", 1); }, {}},
        {"GxShakeHost", 3, {}, {}},
        {"GxTiltHost", 3, {}, {}},
        {"GxChooseHost",
         0,
         {},
         [](GestureStage&) { return steps::DataVo::get("par5").has_value(); }},
        {"GxPagesHost", 0, [](GestureStage&, reel::Clip& h) { h.stop(); },
         [](GestureStage&) { return steps::DataVo::get("par3").has_value(); }},
        {"GxDressHost", 0, {}, [](GestureStage& g) { return !g.messages().empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        GestureStage g(std::string("robot-") + c.host);
        auto host = g.place(c.host);
        int reached = 1;
        host->addFrameObserver([&reached](int frame) { reached = std::max(reached, frame); });
        if (c.setUp) {
            c.setUp(g, *host);
        }
        auto done = c.done ? std::function<bool()>([&] { return c.done(g); })
                           : std::function<bool()>([&] { return reached >= c.reachFrame; });
        EXPECT_TRUE(playThrough(g, *g.stage->root, done)) << "reached frame " << reached;
    }
}

TEST(RobotGestures, ACuttingToolStartedByItsStepIsCut) {
    GestureStage g("robot-cut");
    auto step = g.place("GxCutStep");
    links::CutHelp help;
    help.setData(*step, "QIE");
    EXPECT_TRUE(playThrough(g, *g.stage->root, [&] { return step->isPlaying(); }));
}

} // namespace

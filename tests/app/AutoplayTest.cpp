/*
 * These tests run the gesture player and the autoplay robot against a real stage, without a
 * window. A gesture becomes events with tick numbers, the Host feeds those that are due to the
 * stage and records what arrives, and the checks read clicks, pointer entries or accelerometer
 * readings. The player tests queue one gesture at a time by hand. The autoplay tests instead pass
 * the robot to Host::run(), where it finds the waiting objects itself and fills the same queue.
 */
#include "app/Autoplay.h"

#include "app/GesturePlayer.h"
#include "app/InputQueue.h"
#include "framework/GestureSource.h"
#include "reel/ClassRegistry.h"
#include "reel/Clip.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/PointerEvent.h"
#include "reel/Shape.h"
#include "reel/Stage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace app {
namespace {

using framework::Gesture;

// A square the pointer can hit (a clip holding its art), counting its clicks.
struct Pad {
    std::shared_ptr<reel::Container> shape = std::make_shared<reel::Container>();
    int clicks = 0;
    reel::Point centre;

    // The position is the square's top left corner, so a pad of 60 at (100, 100) has its centre at
    // (130, 130). The click listener keeps a pointer to this Pad, so the Pad must stay in place
    // while its stage receives input.
    Pad(reel::Container& parent, double x, double y, double size = 60) {
        auto art = std::make_shared<reel::Shape>();
        art->graphics().beginFill(0x3366CC);
        art->graphics().drawRect(0, 0, size, size);
        shape->addChild(art);
        shape->setPosition(x, y);
        centre = {x + size / 2, y + size / 2};
        parent.addChild(shape);
        shape->addEventListener(reel::PointerEvent::CLICK,
                                reel::Listener([this](reel::Event&) { ++clicks; }));
    }
};

// A tiny host: each tick the robot looks, the queued input of the tick goes to the stage (and
// accelerometer readings to a list), then the stage ticks.
struct Host {
    struct Seen {
        long tick;
        std::string kind;
        reel::Point at;
    };
    std::shared_ptr<reel::Stage> stage = std::make_shared<reel::Stage>();
    InputQueue queue;
    std::vector<std::array<double, 3>> readings;
    std::vector<Seen> pointer;
    long tick = 0;
    bool exited = false;

    // Listening on the stage records the pointer wherever it goes, also where no pad lies under
    // it. Each entry carries the tick in which it arrived.
    Host() {
        for (auto kind :
             {reel::PointerEvent::DOWN, reel::PointerEvent::MOVE, reel::PointerEvent::UP}) {
            stage->addEventListener(
                kind, reel::Listener([this, kind](reel::Event& e) {
                    auto& p = static_cast<reel::PointerEvent&>(e);
                    pointer.push_back({tick, std::string(kind), p.stagePoint()});
                }));
        }
    }
    void play(const std::vector<InputScript::Event>& events) {
        for (const auto& e : events) {
            queue.add(e);
        }
    }
    // The tick count goes up before anything else, so the first tick is 1 and events queued from
    // tick 1 are due at once. The count carries on over several calls, and that is why a later
    // gesture is queued from tick + 1.
    void run(long ticks, Autoplay* robot = nullptr) {
        for (long i = 0; i < ticks && !exited; ++i) {
            ++tick;
            // The robot looks before the queue is emptied, so input it queues for this very tick
            // is still delivered in it.
            if (robot != nullptr) {
                robot->tick(tick);
            }
            while (auto e = queue.takeDue(tick)) {
                if (e->kind == "down") {
                    stage->pointerDown({e->x, e->y});
                } else if (e->kind == "move") {
                    stage->pointerMove({e->x, e->y});
                } else if (e->kind == "up") {
                    stage->pointerUp({e->x, e->y});
                } else if (e->kind == "accel") {
                    readings.push_back({e->x, e->y, e->z});
                } else if (e->kind == "exiting") {
                    // The stage still gets this tick; the loop ends before the next one, and later
                    // calls of run() do nothing.
                    exited = true;
                }
            }
            stage->tick(static_cast<double>(tick) * reel::Stage::kTickMs);
        }
    }
    int count(std::string_view kind) const {
        int n = 0;
        for (const auto& s : pointer) {
            n += s.kind == kind ? 1 : 0;
        }
        return n;
    }
};

double distance(reel::Point a, reel::Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(GesturePlayerTest, PointerGesturesCompleteOnFixtureObjects) {
    Host host;
    GesturePlayer player(3);
    Pad a(*host.stage, 100, 100), b(*host.stage, 300, 100), c(*host.stage, 500, 100);

    host.play(player.play(Gesture::tap(b.centre), 1));
    host.run(5);
    EXPECT_EQ(std::make_tuple(a.clicks, b.clicks, c.clicks), std::make_tuple(0, 1, 0));

    host.play(player.play(Gesture::touch({c.centre, a.centre, b.centre}), host.tick + 1));
    // The touch visits the third pad, then the first, then the second. With the earlier tap that
    // makes one, two and one clicks, and four presses in all.
    host.run(30);
    EXPECT_EQ(std::make_tuple(a.clicks, b.clicks, c.clicks), std::make_tuple(1, 2, 1));
    ASSERT_EQ(host.count(reel::PointerEvent::DOWN), 4);
    // Entries 0 and 1 are the press and release of the first tap, so entry 2 is where the touch
    // begins.
    EXPECT_LT(distance(host.pointer[2].at, c.centre), 1); // touched in the order given
}

TEST(GesturePlayerTest, DragCarriesTheItemOntoItsTargetInTwentyToFortyMoves) {
    std::set<int> counts;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Host host;
        Pad item(*host.stage, 100, 500), target(*host.stage, 900, 200, 120);
        // The item follows the pointer from its press on. The release is heard on the stage, so
        // the carrying ends wherever the pointer is let go.
        item.shape->addEventListener(reel::PointerEvent::DOWN, reel::Listener([&](reel::Event&) {
                                         host.stage->startFollow(item.shape);
                                     }));
        host.stage->addEventListener(reel::PointerEvent::UP, reel::Listener([&](reel::Event&) {
                                         host.stage->stopFollow();
                                     }));
        GesturePlayer player(seed);
        // Picked up by its middle, dropped on the target's middle: the origin lands 30 short.
        host.play(player.play(Gesture::drag(item.centre, target.centre), 1));
        host.run(60);
        int moves = host.count(reel::PointerEvent::MOVE);
        EXPECT_GE(moves, 20);
        EXPECT_LE(moves, 40);
        counts.insert(moves);
        // With its origin at (930, 230) the item spans 930 to 990 across and 230 to 290 down, well
        // inside the target's 900 to 1020 and 200 to 320.
        EXPECT_TRUE(item.shape->hitTestObject(*target.shape)) << "seed " << seed;
        EXPECT_EQ(host.count(reel::PointerEvent::UP), 1);
    }
    // The set keeps each number of moves once, so more than one entry shows that the seed changes
    // the pace of the drag.
    EXPECT_GT(counts.size(), 1u) << "every drag took the same number of moves";
}

TEST(GesturePlayerTest, TraceAndRubKeepThePointerPressedAlongTheirPath) {
    Host host;
    GesturePlayer player(1);
    std::vector<reel::Point> path{{100, 100}, {400, 120}, {420, 500}};
    host.play(player.play(Gesture::trace(path), 1));
    host.run(80);
    // After the release the finger leaves the screen, off the stage.
    ASSERT_EQ(host.pointer.back().kind, reel::PointerEvent::MOVE);
    EXPECT_LT(host.pointer.back().at.x, 0);
    // Dropped so that the checks below see only the stroke itself, from press to release.
    host.pointer.pop_back();
    ASSERT_GE(host.pointer.size(), 3u);
    EXPECT_EQ(host.pointer.front().kind, reel::PointerEvent::DOWN);
    EXPECT_LT(distance(host.pointer.front().at, path.front()), 1);
    EXPECT_EQ(host.pointer.back().kind, reel::PointerEvent::UP);
    EXPECT_LT(distance(host.pointer.back().at, path.back()), 1);
    // The start was checked above, so the search begins with the second point. The index only
    // moves on when the current point is passed, which makes the order count: reaching the third
    // point before the second would not advance it.
    std::size_t next = 1;
    for (const auto& s : host.pointer) {
        if (next < path.size() && distance(s.at, path[next]) < 1) {
            ++next;
        }
        // Addresses tell the first and last entries apart from the rest; they are the press and
        // the release, and everything between must be a move.
        if (&s != &host.pointer.front() && &s != &host.pointer.back()) {
            EXPECT_EQ(s.kind, reel::PointerEvent::MOVE);
        }
    }
    EXPECT_EQ(next, path.size()) << "not every point of the trace was passed, in order";
    for (std::size_t i = 1; i < host.pointer.size(); ++i) {
        // No jump may be longer than this, so corners cannot be cut. The first leg is about 301
        // long and thus needs at least 19 steps.
        EXPECT_LE(distance(host.pointer[i - 1].at, host.pointer[i].at), 16.5);
    }

    // A fresh host starts again at tick 1, while the player goes on from the state the trace left
    // it in.
    Host rub;
    reel::Rect zone{600, 300, 200, 120};
    rub.play(player.play(Gesture::rub(zone, 25), 1));
    rub.run(80);
    int inside = 0;
    for (const auto& s : rub.pointer) {
        inside += s.kind == reel::PointerEvent::MOVE && zone.contains(s.at) ? 1 : 0;
        // This covers every entry, press and release included, so unlike the trace a rub may not
        // end with a move off the stage.
        EXPECT_TRUE(zone.contains(s.at)) << s.at.x << "," << s.at.y;
    }
    EXPECT_GE(inside, 25);
    EXPECT_EQ(rub.count(reel::PointerEvent::DOWN), 1);
    EXPECT_EQ(rub.count(reel::PointerEvent::UP), 1);
}

TEST(GesturePlayerTest, ShakeAndTiltMoveTheDevice) {
    GesturePlayer player(1);
    Host shake;
    shake.play(player.play(Gesture::shake(), 1));
    shake.run(30);
    int strong = 0;
    for (std::size_t i = 1; i < shake.readings.size(); ++i) {
        const auto &was = shake.readings[i - 1], &now = shake.readings[i];
        // Counts reversals: a reading beyond 1.5 on x whose predecessor had the opposite sign.
        // Going from 2 to -2 counts, but going from 0 to -2 does not, since the product is zero.
        strong += std::abs(now[0]) > 1.5 && was[0] * now[0] < 0 ? 1 : 0;
    }
    EXPECT_GE(strong, 8);
    EXPECT_NEAR(shake.readings.back()[2], 1, 1e-9); // at rest afterwards

    for (double degrees : {-30.0, 45.0}) {
        Host tilt;
        tilt.play(player.play(Gesture::tilt(degrees), 1));
        tilt.run(60);
        ASSERT_GE(tilt.readings.size(), 20u);
        // For -30 degrees the expected x is 0.5, and for 45 degrees about -0.707.
        double want = -std::sin(degrees * M_PI / 180); // a right tilt reads x < 0
        int held = 0;
        for (const auto& r : tilt.readings) {
            // Only readings at the full angle count, so the ones on the way there and back do not
            // add to the hold.
            held += std::abs(r[0] - want) < 1e-9 ? 1 : 0;
        }
        EXPECT_GE(held, 20) << degrees; // held for most of a second
        EXPECT_NEAR(tilt.readings.back()[0], 0, 1e-9);
    }
}

TEST(GesturePlayerTest, ChoiceFollowsTheSeed) {
    std::set<int> chosen;
    std::vector<int> first;
    // The first round notes the choice of each seed and the second must repeat it, with a new host
    // and player every time so that nothing but the seed carries over.
    for (int round = 0; round < 2; ++round) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            Host host;
            Pad a(*host.stage, 100, 100), b(*host.stage, 300, 100), c(*host.stage, 500, 100);
            GesturePlayer player(seed);
            host.play(player.play(Gesture::choose({a.centre, b.centre, c.centre}), 1));
            host.run(5);
            std::array<int, 3> clicks{a.clicks, b.clicks, c.clicks};
            EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 1);
            // Stops the test before a negative choice is turned into an index. The index follows
            // the order in which the points were given, so it must name the pad that was clicked.
            ASSERT_GE(player.lastChoice(), 0);
            EXPECT_EQ(clicks[static_cast<std::size_t>(player.lastChoice())], 1);
            chosen.insert(player.lastChoice());
            if (round == 0) {
                first.push_back(player.lastChoice());
            } else {
                // Seeds start at 1 and the list at 0, so seed 5 is compared with entry 4.
                EXPECT_EQ(player.lastChoice(), first[seed - 1]) << "seed " << seed;
            }
        }
    }
    EXPECT_EQ(chosen.size(), 3u) << "twelve seeds never chose every variant";
}

// A wait that any of several gestures completes (carry any one item of a shelf) is completed by
// one of them, picked by the seed, so different seeds carry different items.
TEST(GesturePlayerTest, AlternativesFollowTheSeed) {
    std::set<int> chosen;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Host host;
        Pad a(*host.stage, 100, 100), b(*host.stage, 300, 100), c(*host.stage, 500, 100);
        GesturePlayer player(seed);
        // The three taps are complete gestures of their own, yet playing the group must click just
        // one pad, and lastChoice() tells which.
        auto g = Gesture::anyOf(
            {Gesture::tap(a.centre), Gesture::tap(b.centre), Gesture::tap(c.centre)});
        host.play(player.play(g, 1));
        host.run(5);
        std::array<int, 3> clicks{a.clicks, b.clicks, c.clicks};
        EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 1);
        ASSERT_GE(player.lastChoice(), 0);
        EXPECT_EQ(clicks[static_cast<std::size_t>(player.lastChoice())], 1);
        chosen.insert(player.lastChoice());
    }
    EXPECT_EQ(chosen.size(), 3u) << "twelve seeds never picked every alternative";
}

// Waits for a tap on its pad; a click ends the wait.
class Waiter : public reel::Clip, public framework::GestureSource {
public:
    // The pad is 80 wide and high, so a waiter at the origin asks for a tap at (40, 40).
    Waiter() {
        auto pad = std::make_shared<reel::Shape>();
        pad->graphics().beginFill(0xCC3366);
        pad->graphics().drawRect(0, 0, 80, 80);
        addChild(pad);
        addEventListener(reel::PointerEvent::CLICK, reel::Listener([this](reel::Event&) {
                             ++clicks;
                             // With three clicks wanted, the first two leave it waiting and the
                             // third ends the wait.
                             waits = clicks < wanted;
                         }));
    }
    std::optional<Gesture> gesture() const override {
        if (!waits) {
            return std::nullopt;
        }
        // Measured at each call, so the tap asked for moves along with the waiter.
        reel::Rect r = bounds(nullptr);
        return Gesture::tap({r.x + r.width / 2, r.y + r.height / 2});
    }
    bool waits = true;
    int clicks = 0;
    int wanted = 1;
};

// A next button that, like the game's, says its tap while it is shown.
class NextButton : public reel::Clip, public framework::GestureSource {
public:
    std::optional<Gesture> gesture() const override {
        // Only visibility decides, so a press does not end the offer: a shown button can be
        // pressed again and again.
        if (!visible()) {
            return std::nullopt;
        }
        reel::Rect r = bounds(nullptr);
        return Gesture::tap({r.x + r.width / 2, r.y + r.height / 2});
    }
};

TEST(AutoplayTest, PlaysWhatWaitsBeforePressingAShownNextButton) {
    Host host;
    reel::ClassRegistry registry;
    // Ties the symbol name to the test's class, so the library creates a NextButton that the robot
    // can ask for its gesture.
    registry.add<NextButton>("BtnNextLink");
    reel::Library library{&registry};
    ASSERT_TRUE(reel::LibraryLoader::loadText(library, "next.json", R"({"symbols": {
        "BtnNextLink": {"layers": [{"spans": [{"shape": {"rect": [0, 0, 120, 60], "fill": "#33AA33"}}]}]}
    }})")
                    .ok());
    std::vector<std::string> pressed;
    auto button = [&](const std::string& name, double x, bool visible) {
        auto next = library.create("BtnNextLink");
        next->setPosition(x, 600);
        next->setVisible(visible);
        // The name is copied into the listener because the parameter is gone when the click comes;
        // the list is a local of the test and outlives the run.
        next->addEventListener(
            reel::PointerEvent::CLICK,
            reel::Listener([&pressed, name](reel::Event&) { pressed.push_back(name); }));
        host.stage->addChild(next);
        return next;
    };
    auto shownButton = button("next", 1000, true);
    auto hiddenButton = button("hidden", 700, false);
    auto waiter = std::make_shared<Waiter>();
    waiter->setPosition(200, 200);
    waiter->addEventListener(reel::PointerEvent::CLICK,
                             reel::Listener([&](reel::Event&) { pressed.push_back("waiter"); }));
    // Added after both buttons, so in child order a button comes first and the waiter has to win
    // by being a wait, not by its place.
    host.stage->addChild(waiter);

    Autoplay robot(*host.stage, host.queue, {});
    // Long enough for one look at the waiter and another at the button, with 40 ticks to spare for
    // the taps.
    host.run(40 + 2 * Autoplay::kLookTicks, &robot);
    // The button may have been pressed more than once by now, so only the first two entries have a
    // fixed order.
    ASSERT_GE(pressed.size(), 2u);
    EXPECT_EQ(pressed[0], "waiter");
    EXPECT_EQ(pressed[1], "next");
    EXPECT_EQ(std::count(pressed.begin(), pressed.end(), "waiter"), 1)
        << "played a gesture nobody waits for";
    EXPECT_EQ(std::count(pressed.begin(), pressed.end(), "hidden"), 0)
        << "a hidden next button was pressed";
    EXPECT_FALSE(robot.finished());
}

TEST(AutoplayTest, LooksAtANewWaitBeforeActingAndKeepsGoingOnTheSameOne) {
    // A pad wanting three taps: the first comes after the look; the others follow at the
    // settle's pace while it asks at the same place, and after a new look when it asks elsewhere
    // (as a step's waits do, one placement after another).
    for (bool hops : {false, true}) {
        Host host;
        auto waiter = std::make_shared<Waiter>();
        waiter->wanted = 3;
        host.stage->addChild(waiter);
        std::vector<long> at;
        waiter->addEventListener(reel::PointerEvent::CLICK, reel::Listener([&](reel::Event&) {
                                     at.push_back(host.tick);
                                     if (hops) {
                                         // A hop of 200 is wider than the pad's 80, so the new
                                         // place does not overlap the old one.
                                         waiter->setX(waiter->x() + 200);
                                     }
                                 }));
        Autoplay robot(*host.stage, host.queue, {});
        // Room for three full looks, which the hopping waiter needs; the one that stays put needs
        // only the first.
        host.run(3 * Autoplay::kLookTicks + 40, &robot);
        ASSERT_EQ(at.size(), 3u) << hops;
        EXPECT_GE(at[0], Autoplay::kLookTicks) << "acted before looking";
        // The small allowance is for the tap itself, which takes a few ticks after the look.
        EXPECT_LE(at[0], Autoplay::kLookTicks + 4);
        for (std::size_t i = 1; i < at.size(); ++i) {
            if (hops) {
                EXPECT_GE(at[i] - at[i - 1], Autoplay::kLookTicks) << "did not look at a new place";
            } else {
                EXPECT_LE(at[i] - at[i - 1], Autoplay::kSettleTicks + 4)
                    << "looked again at the same wait";
            }
        }
    }
}

TEST(AutoplayTest, NoProgressForAMinuteIsStuck) {
    // A waiter whose taps never arrive keeps waiting; one that bobs about is no better.
    for (bool bobs : {false, true}) {
        Host host;
        auto waiter = std::make_shared<Waiter>();
        // With the pointer shut out of the waiter and its pad, no click can arrive and the wait
        // never ends.
        waiter->setMouseEnabled(false);
        waiter->setMouseChildren(false);
        host.stage->addChild(waiter);
        if (bobs) {
            waiter->addEventListener(
                reel::Event::ENTER_FRAME,
                reel::Listener([w = waiter.get()](reel::Event&) { w->setY(w->y() > 0 ? 0 : 3); }));
        }
        Autoplay robot(*host.stage, host.queue, {});
        // Ends 10 ticks short of the limit, and the next run goes 10 past it, so the verdict has
        // to fall within that window.
        host.run(Autoplay::kStuckTicks - 10, &robot);
        EXPECT_FALSE(robot.finished()) << bobs;
        host.run(20, &robot);
        ASSERT_TRUE(robot.finished()) << bobs;
        // The host stops only on an exiting event from the queue, so this shows that the robot
        // asked for the end itself.
        EXPECT_TRUE(host.exited) << "the run was not ended";
        EXPECT_EQ(robot.exitCode(), 3);
        auto report = robot.report();
        EXPECT_EQ(report["result"], "stuck");
        ASSERT_EQ(report["steps"].size(), 1u);
        const auto& step = report["steps"][0];
        EXPECT_EQ(step["result"], "stuck");
        ASSERT_EQ(step["waiting"].size(), 1u);
        // Searching from position 0 only makes this a test of the beginning. The text is compared
        // up to x because y is 40 or 43 when the waiter bobs.
        EXPECT_EQ(step["waiting"][0].get<std::string>().rfind("(unnamed): tap 40,", 0), 0u)
            << step["waiting"][0];
    }
}

} // namespace
} // namespace app

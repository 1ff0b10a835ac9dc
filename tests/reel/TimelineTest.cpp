/*
 * Exercises clips whose frames are described in JSON: which instances a frame holds, whether the
 * timeline or code drives their properties, and in which order events, scripts and observers run.
 * Each test loads its symbols before it places a clip, then moves it with tick() or a goto. A goto
 * changes the frame before it returns; a tick moves a playing clip on by one frame. Scripts and
 * listeners mostly write into the fixture's event list, so one comparison checks both what ran and
 * when. Frame scripts are indexed from 0, while gotos, observers and the JSON count from 1.
 */
#include "Fixture.h"
#include "reel/Shape.h"

namespace reel::test {
namespace {

// "Box" spans frames 1-3 as one placement and 5-6 as another; frame 4 has none.
const char* kSpans = R"({"symbols": {
  "Box": {"layers": [{"spans": [{"shape": {"rect": [0, 0, 10, 10], "fill": "#FF0000"}}]}]},
  "Host": {"frames": 6, "labels": {"end": 6},
    "layers": [
      {"name": "a", "spans": [
        {"frames": [1, 3], "symbol": "Box", "name": "box", "x": 0, "keys": [{"frame": 3, "x": 20}]},
        {"frames": [5, 6], "symbol": "Box", "name": "box", "x": 100}]},
      {"name": "b", "spans": [{"frames": [2, 6], "symbol": "Box", "name": "front"}]}]}
}})";

// Adds nothing to the fixture and only gives the suite its name; loading, placing, ticking and the
// shared event list come from StageFixture.
class Timeline : public StageFixture {};

TEST_F(Timeline, SpanKeepsItsInstanceAndLeavingRecreates) {
    load(kSpans);
    auto host = place("Host");
    host->stop();
    auto first = host->childByName("box");
    ASSERT_TRUE(first);
    // The new name marks this very object: finding it again in a later frame shows that the
    // instance was kept and not built anew.
    first->setName("renamed-by-code"); // state kept while in the span

    host->gotoAndStop(2);
    EXPECT_EQ(host->childByName("renamed-by-code"), first);
    EXPECT_DOUBLE_EQ(first->x(), 10); // tweened halfway to 20
    host->gotoAndStop(4);
    // Frame 4 lies between the two placements, so the instance leaves the host. The test's own
    // pointer keeps it alive, which is why its parent and stage state can still be read.
    EXPECT_EQ(host->childByName("renamed-by-code"), nullptr);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_FALSE(first->onStage());
    host->gotoAndStop(5);
    auto second = host->childByName("box");
    ASSERT_TRUE(second);
    // Both placements use the same symbol and the same name, yet entering the second one makes a
    // new object that starts at its own x of 100.
    EXPECT_NE(second, first);
    EXPECT_DOUBLE_EQ(second->x(), 100);
    // Layer order holds: "front" (layer b) stays in front of the new "box" (layer a).
    EXPECT_LT(host->childIndex(*second), host->childIndex(*host->childByName("front")));
}

TEST_F(Timeline, CodeSetPropertiesStickAndOthersStayDriven) {
    load(kSpans);
    auto host = place("Host");
    host->stop();
    auto box = host->childByName("box");
    // Setting a property from code takes just that property away from the timeline. x is still
    // tweened afterwards and reaches 20 on frame 3, until setX() below claims it too.
    box->setY(42);
    host->gotoAndStop(3);
    EXPECT_DOUBLE_EQ(box->y(), 42); // code's value
    EXPECT_DOUBLE_EQ(box->x(), 20); // still the timeline's
    box->setX(7);
    // The tween would put x at 10 on frame 2; the 7 set by code has to win, also when the clip
    // moves backwards.
    host->gotoAndStop(2);
    EXPECT_DOUBLE_EQ(box->x(), 7);
}

TEST_F(Timeline, RotationReadsBackTheSameFromTheTimelineAndFromCode) {
    load(R"({"symbols": {"Host": {"frames": 2, "layers": [{"spans": [
        {"frames": [1, 2], "area": [5, 5], "name": "a", "rotation": 356,
         "keys": [{"frame": 2, "rotation": -190}]}]}]}}})");
    auto host = place("Host");
    host->stop();
    auto a = host->childByName("a");
    // Angles read back between -180 and 180, whoever set them: 356 - 360 gives -4, and the key's
    // -190 + 360 gives 170. Code that compares rotations can rely on one form.
    EXPECT_DOUBLE_EQ(a->rotation(), -4);
    host->gotoAndStop(2);
    EXPECT_DOUBLE_EQ(a->rotation(), 170);
    a->setRotation(356);
    EXPECT_DOUBLE_EQ(a->rotation(), -4);
}

TEST_F(Timeline, CodeChildrenSurviveTheTimeline) {
    load(kSpans);
    auto host = place("Host");
    auto mine = std::make_shared<Shape>();
    host->addChild(mine);
    // Six ticks take the host through all its frames, so placements are removed and created around
    // the child that code added, which must stay.
    tick(6);
    EXPECT_EQ(mine->parent(), host.get());
}

TEST_F(Timeline, PlayingLoopsAndStopHolds) {
    load(kSpans);
    auto host = place("Host");
    tick(); // a new clip shows its first frame for one tick
    EXPECT_EQ(host->currentFrame(), 1);
    // The first tick held frame 1, so five more lead through 2, 3, 4 and 5 to 6, the last frame.
    // One further tick wraps round to 1.
    tick(5);
    EXPECT_EQ(host->currentFrame(), 6);
    EXPECT_EQ(host->currentLabel(), "end");
    tick();
    EXPECT_EQ(host->currentFrame(), 1);
    host->stop();
    tick(3);
    EXPECT_EQ(host->currentFrame(), 1);
}

// A bound class that records the order of construction events.
class Recorder : public Clip {
public:
    std::vector<std::string>* log = nullptr;
    // Static because the registry creates the instances and a test has no chance to hand them a
    // vector. A test must point it at its own event list before it places a Recorder, since
    // attached() writes through it straight away.
    static std::vector<std::string>* sink;

protected:
    void attached() override {
        log = sink;
        // The "+inner" suffix records whether the clip's own children already exist at this
        // moment, so the expected string also checks that the contents are built before attached()
        // runs.
        log->push_back("attached:" + name() + (childByName("inner") ? "+inner" : ""));
        // Added events can come from other objects further down, so only one whose target is this
        // clip is logged.
        addEventListener(Event::ADDED, Listener([this](Event& e) {
                             if (e.target() == this) {
                                 log->push_back("added:" + name());
                             }
                         }));
        addEventListener(Event::ADDED_TO_STAGE,
                         Listener([this](Event&) { log->push_back("addedToStage:" + name()); }));
        addEventListener(Event::REMOVED_FROM_STAGE, Listener([this](Event&) {
                             log->push_back("removedFromStage:" + name());
                         }));
        addFrameScript(0, [this] { log->push_back("script1:" + name()); });
        // Index 2 is frame 3, and Child has a single frame. Only clips long enough, such as
        // Scripted with its 4 frames, get this script.
        if (totalFrames() >= 3) {
            addFrameScript(2, [this] { log->push_back("script3:" + name()); });
        }
    }
};
std::vector<std::string>* Recorder::sink = nullptr;

// The kid is there on frames 2 and 3 only, so going to 2 shows a whole creation and going to 4 a
// whole removal. Scripted has no layers, which leaves its log to its own events and scripts.
const char* kNested = R"({"symbols": {
  "Inner": {"layers": [{"spans": [{"shape": {"rect": [0, 0, 5, 5], "fill": "#00FF00"}}]}]},
  "Child": {"class": "Recorder", "layers": [{"spans": [{"symbol": "Inner", "name": "inner"}]}]},
  "Parent": {"frames": 4, "layers": [{"spans": [{"frames": [2, 3], "symbol": "Child", "name": "kid"}]}]},
  "Scripted": {"class": "Recorder", "frames": 4}
}})";

TEST_F(Timeline, NewInstanceOrderEndsWithItsFrameOneScript) {
    Recorder::sink = &events;
    // The name has to match the "class" entry in the JSON, as that is how the symbol finds its C++
    // type.
    registry.add<Recorder>("Recorder");
    load(kNested);
    auto parent = place("Parent");
    parent->stop();
    parent->gotoAndStop(2);
    EXPECT_EQ(events, (std::vector<std::string>{"attached:kid+inner", "added:kid",
                                                "addedToStage:kid", "script1:kid"}));
    events.clear();
    parent->gotoAndStop(4); // applies at once: the kid is gone before the call returns
    EXPECT_EQ(events, (std::vector<std::string>{"removedFromStage:kid"}));
    EXPECT_EQ(parent->childByName("kid"), nullptr);
}

TEST_F(Timeline, GotoFromCodeRunsTheScriptAtOnce) {
    Recorder::sink = &events;
    registry.add<Recorder>("Recorder");
    load(kNested);
    auto clip = place("Scripted");
    // Placing the clip has already logged its construction events; they are dropped so that only
    // the goto's effects remain.
    events.clear();
    clip->gotoAndStop(3);
    // The placed clip has no name, so nothing follows the colon.
    EXPECT_EQ(events, (std::vector<std::string>{"script3:"}));
    clip->gotoAndStop(3); // same frame: nothing runs again
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(Timeline, GotoFromOwnScriptDefersTheNextScript) {
    load(R"({"symbols": {"S": {"frames": 3}}})");
    auto clip = place("S");
    // The inner goto moves the frame number at once, so the line after it already reads 3. Frame
    // 3's script has to wait until this one has returned, otherwise "3" would come before
    // "2:after".
    clip->addFrameScript(1, [&] {
        events.push_back("2:before");
        clip->gotoAndStop(3);
        events.push_back("2:after frame=" + std::to_string(clip->currentFrame()));
    });
    clip->addFrameScript(2, [&] { events.push_back("3"); });
    clip->gotoAndPlay(2);
    EXPECT_EQ(events, (std::vector<std::string>{"2:before", "2:after frame=3", "3"}));
    // The outer call asked to play, but the script's gotoAndStop() came later and decides the
    // state.
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(Timeline, MissingLabelIsLoggedAndIgnored) {
    load(kSpans);
    auto host = place("Host");
    host->gotoAndStop(3);
    host->gotoAndStop("nowhere");
    // An unknown label leaves the clip where it was; the only trace is a log line that names the
    // label.
    EXPECT_EQ(host->currentFrame(), 3);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find("nowhere"), std::string::npos);
}

TEST_F(Timeline, ChildrenAdvanceAfterParentsAndNewOnesWaitATick) {
    // Spin first appears on frame 2 of Outer, so its creation falls into a tick the test can
    // watch, and from then on it runs one frame number behind its parent.
    load(R"({"symbols": {
      "Spin": {"frames": 10},
      "Outer": {"frames": 10, "layers": [{"spans": [{"frames": [2, 10], "symbol": "Spin", "name": "s"}]}]}
    }})");
    auto outer = place("Outer");
    tick(); // outer stays on 1 (new)
    tick(); // outer to 2: s is created on its frame 1
    auto s = std::dynamic_pointer_cast<Clip>(outer->childByName("s"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->currentFrame(), 1);
    tick(); // s showed its first frame once, in the tick that made it
    EXPECT_EQ(outer->currentFrame(), 3);
    EXPECT_EQ(s->currentFrame(), 2);
}

TEST_F(Timeline, DeclaredActionsLabelBoundsAndNestedClipsThatPlayOnce) {
    // Labels may stand wherever a frame number is expected: the span runs from step1 to step2,
    // that is frames 5 to 10, and the key on step2 is frame 10. Actions are keyed by a label or by
    // a number written as a string, such as "12".
    load(R"({"symbols": {
      "Once": {"frames": 4, "labels": {"wave": 2}},
      "Scene": {"frames": 20, "labels": {"step1": 5, "step2": 10},
        "actions": {"step1": "stop", "12": "stop"},
        "layers": [{"spans": [{"frames": ["step1", "step2"], "symbol": "Once", "name": "once",
                               "loop": false, "startFrame": "wave", "mouseChildren": false,
                               "handCursor": true, "keys": [{"frame": "step2", "x": 100}]}]}]}
    }})");
    auto scene = place("Scene");
    tick(5); // fresh, then 2, 3, 4, 5: stops on step1
    EXPECT_EQ(scene->currentFrame(), 5);
    EXPECT_FALSE(scene->isPlaying());
    auto once = std::dynamic_pointer_cast<Clip>(scene->childByName("once"));
    ASSERT_TRUE(once);
    EXPECT_EQ(once->currentFrame(), 2); // started on its label
    EXPECT_FALSE(once->mouseChildren());
    EXPECT_TRUE(once->buttonMode());
    // The scene stands still on step1, yet the nested clip goes on playing. With "loop" false it
    // stops on frame 4, where a looping clip would have wrapped to 1.
    tick(4); // 3, 4, then holds on its last frame
    EXPECT_EQ(once->currentFrame(), 4);
    EXPECT_FALSE(once->isPlaying());
    // Playing on from frame 10 reaches 12 after two ticks, where the "12" action stops it and the
    // third tick changes nothing. The span ended with frame 10, so the nested clip is gone by
    // then.
    scene->gotoAndPlay("step2");
    EXPECT_DOUBLE_EQ(once->x(), 100);
    tick(3); // 11, 12: stops
    EXPECT_EQ(scene->currentFrame(), 12);
    EXPECT_EQ(scene->childByName("once"), nullptr);
}

TEST_F(Timeline, ATimelineMaskFollowsTheSpansOfMaskAndMasked) {
    load(R"({"symbols": {
      "Box": {"layers": [{"spans": [{"shape": {"rect": [0, 0, 10, 10], "fill": "#FF0000"}}]}]},
      "Host": {"frames": 5, "layers": [
        {"spans": [{"frames": [1, 2], "symbol": "Box", "name": "m"},
                   {"frames": [3, 4], "symbol": "Box", "name": "m", "x": 5}]},
        {"spans": [{"frames": [1, 4], "symbol": "Box", "name": "content", "mask": "m"}]}]}
    }})");
    auto host = place("Host");
    host->stop();
    auto content = host->childByName("content");
    ASSERT_TRUE(content);
    // The JSON names its mask "m", and that name resolves to the instance placed on the current
    // frame. The content spans frames 1 to 4 while its mask is replaced on frame 3, so the link
    // has to be renewed there.
    EXPECT_EQ(content->mask(), host->childByName("m"));
    host->gotoAndStop(3); // a new mask instance: the content follows it
    EXPECT_EQ(content->mask(), host->childByName("m"));
    EXPECT_DOUBLE_EQ(content->mask()->x(), 5);
    host->gotoAndStop(5); // the content's span ended: code still holds it, unmasked
    EXPECT_EQ(content->parent(), nullptr);
    EXPECT_EQ(content->mask(), nullptr);
}

// A component that looks at its whole frame when it is placed and when its frame-1 script runs.
class Looker : public Clip {
public:
    // Shared by all instances because the registry creates them; it must be set before a Looker is
    // placed.
    static std::vector<std::string>* sink;

protected:
    void attached() override {
        addEventListener(Event::ADDED_TO_STAGE, Listener::of(this, &Looker::placed));
        addFrameScript(0, [this] { sink->push_back("script1:" + name() + " " + siblings()); });
    }

private:
    void placed(Event&) { sink->push_back("placed:" + name() + " " + siblings()); }
    // Lists the parent's children in their order, back to front, and marks those not yet on the
    // stage with "(off)". It reads parent() unchecked, so it may be called only while the clip has
    // a parent.
    std::string siblings() const {
        std::string all;
        for (const auto& c : parent()->children()) {
            all += (all.empty() ? "" : ",") + c->name() + (c->onStage() ? "" : "(off)");
        }
        return all;
    }
};
std::vector<std::string>* Looker::sink = nullptr;

TEST_F(Timeline, AWholeFrameIsPlacedBeforeAnyOfItHearsThenNoticesRunBackToFront) {
    Looker::sink = &events;
    registry.add<Looker>("Looker");
    load(R"({"symbols": {
      "Looker": {"class": "Looker"},
      "Box": {"layers": [{"spans": [{"shape": {"rect": [0, 0, 10, 10], "fill": "#FF0000"}}]}]},
      "Scene": {"frames": 2, "layers": [
        {"spans": [{"frames": [2, 2], "symbol": "Looker", "name": "back"}]},
        {"spans": [{"frames": [2, 2], "symbol": "Box", "name": "good_1"}]},
        {"spans": [{"symbol": "Box", "name": "kept"}]},
        {"spans": [{"frames": [2, 2], "symbol": "Looker", "name": "tar_1"}]}]}
    }})");
    auto scene = place("Scene");
    scene->gotoAndStop(2);
    const std::string all = "back,good_1,kept,tar_1";
    // Both Lookers see all four names and no "(off)" mark, so the whole frame was in place before
    // the first notice. Each one then gets its notice and its frame-1 script before the next is
    // told, starting with the rearmost.
    EXPECT_EQ(events, (std::vector<std::string>{"placed:back " + all, "script1:back " + all,
                                                "placed:tar_1 " + all, "script1:tar_1 " + all}));
}

} // namespace
} // namespace reel::test

namespace reel::test {
namespace {

// Adds nothing to the fixture; it gathers the tests of frame observers under their own suite name.
class FrameObservers : public StageFixture {};

TEST_F(FrameObservers, SeeEveryFrameEnteredAfterItsScript) {
    load(R"({"symbols": {"S": {"frames": 4}}})");
    auto clip = place("S");
    clip->addFrameScript(2, [&] { events.push_back("script3"); });
    int id = clip->addFrameObserver([&](int f) { events.push_back("saw" + std::to_string(f)); });
    tick(3); // 1 (fresh), 2, 3
    clip->gotoAndStop(1);
    // There is no "saw1" at the start because the fresh clip merely holds frame 1 in the first
    // tick and does not enter it. On frame 3 the script comes before the observer, and the last
    // "saw1" is from the goto.
    EXPECT_EQ(events, (std::vector<std::string>{"saw2", "script3", "saw3", "saw1"}));
    events.clear();
    clip->removeFrameObserver(id);
    clip->gotoAndStop(4);
    EXPECT_TRUE(events.empty());
}

TEST_F(FrameObservers, AnObserverThatMovesTheClipStopsTheOthersForThatFrame) {
    load(R"({"symbols": {"S": {"frames": 5}}})");
    auto clip = place("S");
    // On frame 2 this observer sends the clip to 5 from inside the notification. Both observers
    // hear of 5 in the nested round, and the round for 2 then ends, so the second never reports a
    // frame the clip has left.
    clip->addFrameObserver([&](int f) {
        if (f == 2) {
            clip->gotoAndStop(5);
        }
    });
    clip->addFrameObserver([&](int f) { events.push_back(std::to_string(f)); });
    clip->gotoAndStop(2);
    EXPECT_EQ(events, (std::vector<std::string>{"5"}));
    EXPECT_EQ(clip->currentFrame(), 5);
}

} // namespace
} // namespace reel::test

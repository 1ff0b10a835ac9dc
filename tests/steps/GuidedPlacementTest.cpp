/*
 * Plays guided drag-and-drop steps on a loaded scene, with one item and one target or with several
 * of each. Guided sets up the stage, the pointer carrier and a progress counter; a test then
 * attaches a helper to the scene, drags items by stage coordinates and checks visibility, progress
 * and whether the scene plays on. The carrier and the message bus are process-wide, so each Guided
 * takes them over when built and lets go of them when destroyed. Only one should therefore exist
 * at a time.
 */
#include "framework/MessageBus.h"
#include "framework/PointerCarrier.h"
#include "reel/ClassRegistry.h"
#include "reel/Clip.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/Stage.h"
#include "steps/HandIndexHelp.h"
#include "steps/HandsMulFetchGoodHelp.h"
#include "support/LogCapture.h"
#include "support/SourceDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace steps {
namespace {

// The `count` listener captures `this`, so an object of this type must stay where it was built.
// Helpers are declared after it in each test and so are destroyed first, while the scene they work
// on still exists.
struct Guided {
    reel::ClassRegistry registry;
    reel::Library library{&registry};
    std::shared_ptr<reel::Stage> stage = std::make_shared<reel::Stage>();
    std::shared_ptr<reel::Container> root = std::make_shared<reel::Container>();
    std::shared_ptr<reel::Clip> scene;
    int progress = 0;
    reel::Listener count{[this](reel::Event&) { ++progress; }};
    double now = 0;

    Guided() {
        std::ifstream in(sourceDir() + "/tests/steps/fixtures/guided.json");
        std::stringstream text;
        text << in.rdbuf();
        auto r = reel::LibraryLoader::loadText(library, "guided.json", text.str());
        EXPECT_TRUE(r.ok());
        stage->addChild(root);
        framework::PointerCarrier::instance().setup(*stage, *root);
        // The reset has to come before the subscription, or it would remove the counter as well.
        framework::MessageBus::instance().reset();
        framework::MessageBus::instance().subscribe(framework::Message::PROGRESS_STEP, count);
        scene = library.create("GuScene");
        root->addChild(scene);
    }
    // The carrier is detached while the stage and root it was given are still alive, and the bus
    // reset drops the listener that points into this object.
    ~Guided() {
        framework::PointerCarrier::instance().detach();
        root->removeChildren();
        framework::MessageBus::instance().reset();
    }
    void tick(int n) {
        for (int i = 0; i < n; ++i) {
            now += reel::Stage::kTickMs;
            stage->tick(now);
        }
    }
    void drag(reel::Point from, reel::Point to) {
        stage->pointerDown(from);
        stage->pointerMove(to);
        stage->pointerUp(to);
    }
    std::shared_ptr<reel::DisplayObject> child(const char* n) { return scene->childByName(n); }
};

// Covers the full course of one helper: hooked to a label, waiting there, a missed drop that
// restores everything, and a hit that finishes it.
TEST(HandIndexHelp, WaitsAtTheLabelThenCarriesTheItemOntoTheTarget) {
    Guided g;
    HandIndexHelp help;
    help.setLabelData(*g.scene, "pour", "good1", "tar1");
    EXPECT_FALSE(help.gesture()); // hooked, not waiting yet
    g.tick(4);
    EXPECT_EQ(g.scene->currentFrame(), 3);
    EXPECT_FALSE(g.scene->isPlaying());
    EXPECT_TRUE(g.child("handsIndex1")->visible());
    EXPECT_FALSE(g.child("handsIndex2")->visible());

    // Pressing hides the item and its shadow in the scene while the carrier takes over, and swaps
    // the first hand hint for the second.
    g.stage->pointerDown({110, 110});
    EXPECT_FALSE(g.child("good1")->visible());
    EXPECT_FALSE(g.child("good1_shadow")->visible());
    EXPECT_TRUE(framework::PointerCarrier::instance().carrying());
    EXPECT_TRUE(g.child("handsIndex2")->visible());
    g.stage->pointerUp({590, 350}); // left of the target: a miss
    EXPECT_TRUE(g.child("good1")->visible());
    EXPECT_TRUE(g.child("handsIndex1")->visible());
    EXPECT_EQ(g.progress, 0);

    auto gesture = help.gesture();
    ASSERT_TRUE(gesture);
    // Replays the start and end points the helper itself suggests, so the hint shown to the player
    // is proved to lead to a hit.
    g.drag(gesture->points[0], gesture->points[1]);
    EXPECT_EQ(g.progress, 1);
    EXPECT_FALSE(g.child("good1")->visible());
    EXPECT_FALSE(g.child("handsIndex2")->visible());
    EXPECT_TRUE(g.scene->isPlaying()); // the target's holder plays on
    EXPECT_TRUE(help.done());
    EXPECT_FALSE(help.gesture());
}

// The target's origin is at (600, 300) and its box is 100 by 100. A hit needs 0 < x <= 100 and 0 <
// y <= 100 in its own coordinates: (601, 301) is (1, 1) and hits, while x 700.5 is 100.5 and
// misses.
TEST(HandIndexHelp, TheTargetBoxExcludesItsLeftAndTopEdges) {
    struct Case {
        reel::Point release;
        bool hit;
    };
    const Case cases[] = {
        {{600, 350}, false}, // x = 0
        {{650, 300}, false}, // y = 0
        {{650, 299}, false}, // above
        {{700, 400}, true},  // right and bottom edges
        {{601, 301}, true},  {{700.5, 350}, false},
    };
    for (const auto& c : cases) {
        // A hit finishes the helper and changes the scene, so each case starts from a new one.
        Guided g;
        HandIndexHelp help;
        help.setData(*g.scene, "good1", "tar1");
        g.drag({110, 110}, c.release);
        EXPECT_EQ(g.progress, c.hit ? 1 : 0) << c.release.x << "," << c.release.y;
    }
}

TEST(HandIndexHelp, EndActionDecidesAndMissingPartsAreHarmless) {
    Guided g;
    int ended = 0;
    HandIndexHelp help;
    // Passing an end action replaces the default of playing the scene on, so the action decides
    // what happens next.
    help.setData(*g.scene, "good1", "tar1", framework::DeferredAction([&] { ++ended; }));
    g.drag({110, 110}, {650, 350});
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(g.scene->isPlaying()); // not played by the helper

    LogCapture log;
    HandIndexHelp lost;
    lost.setData(*g.scene, "nothing", "tar1");
    EXPECT_EQ(log.count("no item 'nothing'"), 1);
    HandIndexHelp blind;
    blind.setData(*g.scene, "good2", "noTarget");
    // The drop lands where tar1 is, yet misses, because this helper was given a target name that
    // the scene does not have.
    g.drag({110, 510}, {650, 350});
    EXPECT_TRUE(g.child("good2")->visible()); // every drop misses
    {
        // Destroyed at the end of the block while its frame hook is still waiting in the scene.
        HandIndexHelp gone;
        gone.setLabelData(*g.scene, 4, "good2", "tar1");
    }
    g.scene->gotoAndStop(5); // the hook of a helper that is gone does nothing
}

// Items and drop points are not paired by position in the lists: good1 fills tar1, the second
// name. A drop name the scene lacks is logged and stays open, so the step cannot complete here.
TEST(HandsMulFetchGoodHelp, PlaysOnOnlyAfterTheLastDropPoint) {
    Guided g;
    LogCapture log;
    // The checks below expect a stopped scene, so it must not be playing from the start.
    g.scene->stop();
    HandsMulFetchGoodHelp help;
    help.setData(*g.scene, {"good1", "good2"}, {"missing", "tar1", "plate"});
    help.setDownMCOrige(1, 1); // boxes drawn from their corner: the drop point is the middle
    // The middle of tar1 is (650, 350), and a release 19.9 units to its right is within the fire
    // distance of 20. The limit itself no longer counts, as the next drag shows.
    g.drag({110, 110}, {650 + 19.9, 350});
    EXPECT_EQ(g.progress, 1);
    EXPECT_EQ(log.count("[MulFetchGoodHelp]the down name is not exist,the down name:missing"), 1);
    EXPECT_FALSE(g.child("good1")->visible());
    EXPECT_EQ(g.child("good1")->x(), 100); // put back home before hiding
    EXPECT_FALSE(g.scene->isPlaying());

    g.drag({110, 510}, {950 + 20, 550}); // exactly the fire distance: a miss
    EXPECT_EQ(g.progress, 1);
    EXPECT_TRUE(g.child("good2")->visible());
    auto gesture = help.gesture();
    ASSERT_TRUE(gesture);
    g.drag(gesture->points[0], gesture->points[1]);
    EXPECT_EQ(g.progress, 2);
    EXPECT_EQ(g.child("plate")->alpha(), 1);
    EXPECT_FALSE(g.scene->isPlaying()); // "missing" never fills
    EXPECT_EQ(help.remainingDrops(), std::vector<std::string>{"missing"});
}

// Fills all three drop points, out of list order, to show that the end action runs once and only
// after the last one.
TEST(HandsMulFetchGoodHelp, ThreeItemsThreeDropsAndASecondPressPutsTheFirstBack) {
    Guided g;
    g.scene->stop();
    HandsMulFetchGoodHelp help;
    int ended = 0;
    help.setData(*g.scene, {"good1", "good2", "good3"}, {"tar1", "plate", "good1_shadow"},
                 framework::DeferredAction([&] { ++ended; }), 20);
    auto good1 = g.child("good1");
    // Taken before the drag, so the later comparison shows that the item returns to its old place
    // among its siblings as well as to its old position.
    int depth = g.scene->childIndex(*good1);
    g.stage->pointerDown({110, 110});
    g.stage->pointerMove({300, 300});
    EXPECT_EQ(g.stage->following(), good1);
    // A second press without a release in between: the item in hand goes home and the new one
    // takes over.
    g.stage->pointerDown({110, 510});
    EXPECT_EQ(good1->x(), 100);
    EXPECT_EQ(g.scene->childIndex(*good1), depth);
    g.stage->pointerUp({900, 500}); // good2 at the plate's origin (default anchors)
    g.drag({110, 110}, {600, 300});
    EXPECT_EQ(ended, 0);
    g.drag({310, 510}, {100, 110}); // the third item onto the third drop point
    EXPECT_EQ(g.progress, 3);
    EXPECT_EQ(ended, 1);
    // As an end action was given, the helper leaves the scene stopped even with every drop point
    // filled.
    EXPECT_FALSE(g.scene->isPlaying());
}

} // namespace
} // namespace steps

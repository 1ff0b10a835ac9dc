/*
 * Checks three small helpers of the steps code separately: the listener list that can undo its
 * registrations, the static key-value store, and the hint clip that lets the pointer through. The
 * first two need no stage; the last loads a symbol from inline JSON and asks the stage what lies
 * under a point.
 */
#include "reel/ClassRegistry.h"
#include "reel/Container.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/Shape.h"
#include "reel/Stage.h"
#include "steps/DataVo.h"
#include "steps/EventMap.h"
#include "steps/TIP.h"

#include <gtest/gtest.h>

namespace steps {
namespace {

// Dispatcher, event name, listener and capture flag together identify an entry, so three calls
// leave two entries and one dispatch makes two calls.
TEST(EventMapTest, DuplicatesListedOnceAndAllRemovedInOneCall) {
    auto d = std::make_shared<reel::Container>();
    int calls = 0;
    reel::Listener l([&](reel::Event&) { ++calls; });
    EventMap map;
    map.addListener(d, "ping", l);
    map.addListener(d, "ping", l);
    map.addListener(d, "ping", l, true); // another capture flag: another registration
    EXPECT_EQ(map.size(), 2u);
    d->dispatchEvent("ping");
    EXPECT_EQ(calls, 2); // the capture and the plain registration, the duplicate not
    map.removeAllListener();
    EXPECT_EQ(map.size(), 0u);
    EXPECT_FALSE(d->hasEventListener("ping"));
    map.removeAllListener(); // a second call does nothing
    EXPECT_EQ(map.size(), 0u);
}

// Removal is passed on to the dispatcher even when the map has no such entry, and the unrelated
// "other" entry stays listed.
TEST(EventMapTest, RemovingAnUnlistedRegistrationStillUnregisters) {
    auto d = std::make_shared<reel::Container>();
    reel::Listener l([](reel::Event&) {});
    d->addEventListener("ping", l); // registered behind the map's back
    EventMap map;
    map.addListener(d, "other", l);
    map.removeListener(d, "ping", l);
    EXPECT_FALSE(d->hasEventListener("ping"));
    EXPECT_EQ(map.size(), 1u);
}

// The block drops the test's only reference to the dispatcher, so removal has to cope with an
// entry whose target is gone and still empty the list.
TEST(EventMapTest, GoneDispatcherIsSkipped) {
    EventMap map;
    {
        auto d = std::make_shared<reel::Container>();
        map.addListener(d, "ping", reel::Listener([](reel::Event&) {}));
    }
    map.removeAllListener();
    EXPECT_EQ(map.size(), 0u);
}

TEST(DataVoTest, StoresAnyKeyAndResets) {
    // The store is static, so it is emptied first in case earlier code in the process left values
    // behind.
    DataVo::reset();
    EXPECT_FALSE(DataVo::get("par8"));
    DataVo::set("par8", 3);
    DataVo::set("anything", 7);
    EXPECT_EQ(DataVo::get("par8"), 3);
    EXPECT_EQ(DataVo::data().size(), 2u);
    EXPECT_EQ(DataVo::select_bow(), 6);
    DataVo::reset();
    EXPECT_TRUE(DataVo::data().empty());
}

// Registered under "Tip", so the library builds a TIP from the loaded symbol.
class TipClip : public TIP {};

TEST(TipTest, HintIgnoresThePointer) {
    auto stage = std::make_shared<reel::Stage>();
    auto under = std::make_shared<reel::Container>();
    under->setName("under");
    auto art = std::make_shared<reel::Shape>();
    art->graphics().beginFill(0);
    art->graphics().drawRect(0, 0, 100, 100);
    under->addChild(art);
    stage->addChild(under);
    reel::ClassRegistry registry;
    registry.add<TipClip>("Tip");
    reel::Library lib(&registry);
    ASSERT_TRUE(reel::LibraryLoader::loadText(lib, "t.json", R"({"symbols": {"Tip": {"layers": [
        {"spans": [{"shape": {"rect": [0, 0, 100, 100], "fill": "#FFFFFF"}}]}]}}})")
                    .ok());
    // Added last, the hint lies above `under` and covers the same 100 by 100 square, so only
    // ignoring the pointer lets (50, 50) reach the container below.
    stage->addChild(lib.create("Tip"));
    EXPECT_EQ(stage->pointerTargetAt({50, 50})->name(), "under");
    stage->removeChildren();
}

} // namespace
} // namespace steps

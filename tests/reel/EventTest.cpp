/*
 * Pins down how events travel through the display tree and how the tree holds on to its objects.
 * Several tests build a chain of stage, mid and leaf, add listeners that append a word to one
 * shared list, dispatch on the leaf and compare the list, which checks the order of the calls as
 * well as their number. Others cover when two listeners count as equal, changes to listeners or to
 * the tree in the middle of a dispatch, the default of the back key, parent links, coordinates and
 * hit tests.
 */
#include "reel/Container.h"
#include "reel/KeyEvent.h"
#include "reel/Shape.h"
#include "reel/Stage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace reel {
namespace {

struct Tree {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Container> mid = std::make_shared<Container>();
    std::shared_ptr<Container> leaf = std::make_shared<Container>();
    std::vector<std::string> seen;

    Tree() {
        mid->setName("mid");
        leaf->setName("leaf");
        stage->addChild(mid);
        mid->addChild(leaf);
    }
    // The listener writes through this, so the Tree must stay where it is and outlive the
    // dispatch. Each call makes a listener that equals only its own copies: keep the result if it
    // has to be removed later, as the test with late and victim does.
    Listener note(const std::string& what) {
        return Listener([this, what](Event&) { seen.push_back(what); });
    }
};

TEST(Events, CaptureTargetBubbleWithPriorities) {
    Tree t;
    // The final true asks for the capture phase, which runs from the stage down to the target
    // before the target's own listeners.
    t.stage->addEventListener("ping", t.note("stage-capture"), true);
    t.mid->addEventListener("ping", t.note("mid-capture"), true);
    // Added first, yet called last on the leaf: a higher priority goes first, so 10 comes before
    // the two at 0, which keep the order they were added in, and -5 ends the row.
    t.leaf->addEventListener("ping", t.note("leaf-low"), false, -5);
    t.leaf->addEventListener("ping", t.note("leaf-high"), false, 10);
    t.leaf->addEventListener("ping", t.note("leaf-0a"));
    t.leaf->addEventListener("ping", t.note("leaf-0b"));
    t.mid->addEventListener("ping", t.note("mid-bubble"));
    t.stage->addEventListener("ping", t.note("stage-bubble"));
    Event e("ping", true);
    t.leaf->dispatchEvent(e);
    EXPECT_EQ(t.seen,
              (std::vector<std::string>{"stage-capture", "mid-capture", "leaf-high", "leaf-0a",
                                        "leaf-0b", "leaf-low", "mid-bubble", "stage-bubble"}));
    t.seen.clear();
    Event noBubble("ping", false);
    t.leaf->dispatchEvent(noBubble);
    // Without bubbling the path ends at the leaf, so its lowest priority is the last entry and
    // neither mid-bubble nor stage-bubble follows.
    EXPECT_EQ(t.seen.back(), "leaf-low");
}

TEST(Events, StopPropagationFinishesTheObjectImmediateDoesNot) {
    for (bool immediate : {false, true}) {
        Tree t;
        t.leaf->addEventListener("ping", Listener([&](Event& e) {
                                     t.seen.push_back("first");
                                     immediate ? e.stopImmediatePropagation() : e.stopPropagation();
                                 }));
        t.leaf->addEventListener("ping", t.note("second"));
        t.mid->addEventListener("ping", t.note("parent"));
        Event e("ping", true);
        t.leaf->dispatchEvent(e);
        // Both ways of stopping keep the event from mid. Only the immediate one also skips the
        // listeners still waiting on the leaf itself, so "second" is missing there.
        std::vector<std::string> want = immediate ? std::vector<std::string>{"first"}
                                                  : std::vector<std::string>{"first", "second"};
        EXPECT_EQ(t.seen, want) << "immediate=" << immediate;
    }
}

TEST(Events, ListenersChangedDuringDispatch) {
    Tree t;
    Listener late = t.note("late");
    Listener victim = t.note("victim");
    // It has the same priority as victim and is added before it, so it runs first and can take
    // victim off before its turn comes.
    t.leaf->addEventListener("ping", Listener([&](Event&) {
                                 t.seen.push_back("remover");
                                 t.leaf->removeEventListener("ping", victim);
                                 t.leaf->addEventListener("ping", late);
                             }));
    t.leaf->addEventListener("ping", victim);
    t.leaf->dispatchEvent("ping");
    EXPECT_EQ(t.seen,
              (std::vector<std::string>{"remover"})); // removed: not called; added: next time
    t.seen.clear();
    // The remover runs again, now removing a listener that is already gone and adding late a
    // second time. Neither has an effect: late is heard once.
    t.leaf->dispatchEvent("ping");
    EXPECT_EQ(t.seen, (std::vector<std::string>{"remover", "late"}));
}

struct Owner {
    int calls = 0;
    void onPing(Event&) { ++calls; }
    void onKey(KeyEvent&) { ++calls; }
};

TEST(Events, MemberListenersHaveIdentity) {
    Owner a, b;
    auto d = std::make_shared<Container>();
    // Equality rests on the object and the method together, so two listeners built separately from
    // the same pair are equal. That is why the removal below works with a freshly built one.
    EXPECT_EQ(Listener::of(&a, &Owner::onPing), Listener::of(&a, &Owner::onPing));
    EXPECT_FALSE(Listener::of(&a, &Owner::onPing) == Listener::of(&b, &Owner::onPing));
    EXPECT_FALSE(Listener::of(&a, &Owner::onPing) == Listener::of(&a, &Owner::onKey));
    d->addEventListener("ping", Listener::of(&a, &Owner::onPing));
    d->addEventListener("ping", Listener::of(&a, &Owner::onPing)); // duplicate: dropped
    d->dispatchEvent("ping");
    EXPECT_EQ(a.calls, 1);
    d->removeEventListener("ping", Listener::of(&a, &Owner::onPing));
    d->dispatchEvent("ping");
    EXPECT_EQ(a.calls, 1);
    EXPECT_FALSE(d->hasEventListener("ping"));
}

TEST(Events, AnonymousListenersAreEqualOnlyToTheirCopies) {
    Listener l([](Event&) {});
    Listener copy = l;
    // The same empty body, but a separate listener: what a function does is not compared, so
    // removal needs the listener that was added or a copy of it.
    Listener other([](Event&) {});
    EXPECT_EQ(l, copy);
    EXPECT_FALSE(l == other);
}

TEST(Events, BackKeyDefaultCanBePrevented) {
    Tree t;
    EXPECT_TRUE(t.stage->keyDown("back"));
    // keyDown returns true unless a listener prevented the default. This one does so for the back
    // key alone, so "menu" still gives true. The cast relies on KEY_DOWN being sent with a
    // KeyEvent.
    t.leaf->stage()->addEventListener(KeyEvent::KEY_DOWN, Listener([](Event& e) {
                                          auto& k = static_cast<KeyEvent&>(e);
                                          if (k.key() == KeyEvent::BACK) {
                                              e.preventDefault();
                                          }
                                      }));
    EXPECT_FALSE(t.stage->keyDown("back"));
    EXPECT_TRUE(t.stage->keyDown("menu"));
}

TEST(DisplayList, RemovedObjectStaysValidAndLosesItsStage) {
    Tree t;
    std::shared_ptr<Container> held = t.leaf;
    // Taking mid off cuts its whole branch from the stage, but leaf remains a child of mid, which
    // t.mid still keeps alive.
    t.stage->removeChild(*t.mid);
    EXPECT_EQ(held->stage(), nullptr);
    EXPECT_EQ(held->parent(), t.mid.get());
    t.mid.reset(); // the parent goes away: the child's back reference is cleared
    EXPECT_EQ(held->parent(), nullptr);
}

TEST(DisplayList, RefusesCycles) {
    Tree t;
    // Mid already contains leaf, so this would close a ring of parents. The call is refused and
    // mid stays under the stage.
    t.leaf->addChild(t.mid);
    EXPECT_EQ(t.mid->parent(), t.stage.get());
}

TEST(DisplayList, CoordinatesAndBounds) {
    auto stage = std::make_shared<Stage>();
    auto outer = std::make_shared<Container>();
    auto box = std::make_shared<Container>();
    stage->addChild(outer);
    outer->addChild(box);
    outer->setPosition(100, 50);
    outer->setScale(2);
    box->setPosition(10, 0);
    box->setRotation(90);
    // Step by step: (5, 0) turns into (0, 5), the box's position makes it (10, 5), the outer scale
    // of 2 gives (20, 10) and the outer position gives (120, 60).
    Point g = box->localToGlobal({5, 0}); // rotated 90°: +x becomes +y
    EXPECT_NEAR(g.x, 120, 1e-9);
    EXPECT_NEAR(g.y, 60, 1e-9);
    Point back = box->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

} // namespace
} // namespace reel

namespace reel {
namespace {

TEST(Events, AListenerThatDropsAnAncestorLeavesThePathIntact) {
    auto stage = std::make_shared<Stage>();
    auto outer = std::make_shared<Container>();
    auto inner = std::make_shared<Container>();
    stage->addChild(outer);
    outer->addChild(inner);
    // A weak pointer, so that neither the test nor the listener below keeps outer alive; an owning
    // one would stop expired() from ever turning true here.
    std::weak_ptr<Container> watch = outer;
    int outerHeard = 0;
    outer->addEventListener("ping", Listener([&](Event&) { ++outerHeard; }));
    inner->addEventListener("ping", Listener([&](Event&) {
                                stage->removeChild(*watch.lock()); // the last owner but ours
                            }));
    // From here on the stage's child list is what keeps outer alive. When the listener removes it
    // there, the dispatch itself must hold the path until bubbling has reached outer.
    outer.reset();
    Event e("ping", true);
    inner->dispatchEvent(e); // bubbling on into the removed parent must stay valid
    EXPECT_EQ(outerHeard, 1);
    EXPECT_TRUE(watch.expired()); // released once the event is done
}

TEST(DisplayList, ACollapsedObjectCoversNothing) {
    auto stage = std::make_shared<Stage>();
    auto box = std::make_shared<Container>();
    auto child = std::make_shared<Shape>();
    child->graphics().beginFill(0);
    child->graphics().drawRect(-50, -50, 100, 100);
    box->addChild(child);
    box->setPosition(300, 300);
    stage->addChild(box);
    EXPECT_TRUE(box->hitTestPoint({300, 300}, true));
    // A scale of 0 cannot be inverted, so no point maps back into the box. Both kinds of hit test
    // must then say no, near the box and far from it, and the pointer falls through to the stage.
    box->setScale(0);
    EXPECT_FALSE(box->hitTestPoint({300, 300}, true));
    EXPECT_FALSE(box->hitTestPoint({10, 700}, false));
    EXPECT_EQ(stage->pointerTargetAt({300, 300}), stage.get());
}

} // namespace
} // namespace reel

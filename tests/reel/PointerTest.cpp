/*
 * Checks which object the stage finds under the pointer, which events follow from presses,
 * releases and moves, and how objects that follow the pointer are moved. Scene puts a large back
 * square under a smaller front one that sits in a panel, and listens on all of them and on the
 * stage. Each event heard adds a line such as click@stage<front: the event, the object that heard
 * it and the target. Tests drive the stage with pointer calls, then compare these lines, the
 * target's name or positions.
 */
#include "reel/PointerEvent.h"
#include "reel/Shape.h"
#include "reel/Stage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace reel {
namespace {

// The origin is the top left corner, so a square at 50, 50 of size 20 covers 50 to 70 both ways in
// its parent's space.
std::shared_ptr<Shape> square(const std::string& name, double x, double y, double size) {
    auto s = std::make_shared<Shape>();
    s->setName(name);
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, size, size);
    s->setPosition(x, y);
    return s;
}

// A container holding a square of content: what a clip with art looks like to the pointer.
std::shared_ptr<Container> box(const std::string& name, double x, double y, double size) {
    auto c = std::make_shared<Container>();
    c->setName(name);
    c->setPosition(x, y);
    // The square needs no name: a hit on such content counts for its container, so the container's
    // name is what the tests see.
    c->addChild(square("", 0, 0, size));
    return c;
}

struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Container> panel = std::make_shared<Container>();
    // Back covers 0 to 200 and front 50 to 150, with the panel at the origin and without content
    // of its own. So (100, 100) lies on both squares and (10, 10) on back alone.
    std::shared_ptr<Container> back = box("back", 0, 0, 200);
    std::shared_ptr<Container> front = box("front", 50, 50, 100);
    std::vector<std::string> seen;

    Scene() {
        panel->setName("panel");
        stage->addChild(back);
        stage->addChild(panel);
        panel->addChild(front);
        for (auto* o : std::initializer_list<DisplayObject*>{stage.get(), panel.get(), back.get(),
                                                             front.get()}) {
            for (auto type :
                 {PointerEvent::DOWN, PointerEvent::UP, PointerEvent::CLICK, PointerEvent::OVER,
                  PointerEvent::OUT, PointerEvent::ROLL_OVER, PointerEvent::ROLL_OUT}) {
                std::string what = std::string(type) + "@" + o->name();
                // Plain pointers are captured: a shared_ptr to o would make the object own itself
                // through its listener. Since this is captured too, a Scene must not be copied or
                // moved.
                o->addEventListener(type, Listener([this, what, o](Event& e) {
                                        // If the event came with another currentTarget, no line
                                        // would be written and the expected lines would be
                                        // missing.
                                        if (e.currentTarget() == o) {
                                            auto* t = static_cast<DisplayObject*>(e.target());
                                            seen.push_back(what + "<" + t->name());
                                        }
                                    }));
            }
        }
    }
    std::string targetAt(double x, double y) { return stage->pointerTargetAt({x, y})->name(); }
};

TEST(PointerRouting, TopmostVisibleEnabledObjectIsTheTarget) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> setup;
        const char* target;
    };
    // mouseEnabled decides whether an object can be the target itself, mouseChildren whether
    // anything inside it can. With mouseChildren off, a hit inside the panel goes to the panel, or
    // past it if that is disabled too. The loose squares cover 90 to 110 and so lie over front at
    // the probed point; once the panel is disabled they no longer block it.
    std::vector<Case> cases{
        {"front covers back", [](Scene&) {}, "front"},
        {"front not mouseEnabled: back below", [](Scene& s) { s.front->setMouseEnabled(false); },
         "back"},
        {"invisible front", [](Scene& s) { s.front->setVisible(false); }, "back"},
        {"panel without mouseChildren takes it", [](Scene& s) { s.panel->setMouseChildren(false); },
         "panel"},
        {"panel not mouseEnabled: children still hit",
         [](Scene& s) { s.panel->setMouseEnabled(false); }, "front"},
        {"panel neither: passes through",
         [](Scene& s) {
             s.panel->setMouseEnabled(false);
             s.panel->setMouseChildren(false);
         },
         "back"},
        {"loose content on the panel counts for the panel",
         [](Scene& s) { s.panel->addChild(square("loose", 90, 90, 20)); }, "panel"},
        {"loose content of a panel not mouseEnabled: passes through to front",
         [](Scene& s) {
             s.panel->addChild(square("loose", 90, 90, 20));
             s.panel->setMouseEnabled(false);
         },
         "front"},
        {"content not mouseEnabled: its container is not hit there",
         [](Scene& s) { s.front->childAt(0)->setMouseEnabled(false); }, "back"},
        {"everything off: the stage",
         [](Scene& s) {
             s.front->setMouseEnabled(false);
             s.back->setMouseEnabled(false);
         },
         "stage"},
    };
    for (const auto& c : cases) {
        // Each row changes flags or adds children, so it gets a Scene of its own.
        Scene s;
        c.setup(s);
        EXPECT_EQ(s.targetAt(100, 100), c.target) << c.what;
    }
}

TEST(PointerRouting, ClickNeedsPressAndReleaseOnTheSameObject) {
    Scene s;
    s.stage->pointerDown({100, 100});
    s.stage->pointerUp({100, 100});
    EXPECT_NE(std::find(s.seen.begin(), s.seen.end(), "click@front<front"), s.seen.end());
    // The click bubbles: the stage hears it as well, still with front as the target.
    EXPECT_NE(std::find(s.seen.begin(), s.seen.end(), "click@stage<front"), s.seen.end());
    s.seen.clear();
    s.stage->pointerDown({100, 100});
    s.stage->pointerUp({10, 10}); // released on back
    for (const auto& e : s.seen) {
        // With position 0, rfind can match only at the start of the line, so this asks whether the
        // line begins with "click".
        EXPECT_EQ(e.rfind("click", 0), std::string::npos) << e;
    }
}

TEST(PointerRouting, OverOutAndRolls) {
    Scene s;
    // Puts the pointer on back first. Its events are then cleared, so the list holds only the
    // crossing to front.
    s.stage->pointerMove({10, 10});
    s.seen.clear();
    s.stage->pointerMove({100, 100}); // back -> front (inside panel)
    // Out and over bubble, so the stage hears both with the inner object as target. Rolls go only
    // to objects really left or entered, each as its own target: the stage stays under the pointer
    // and gets none, and panel is entered before front.
    std::vector<std::string> want{"pointerOut@back<back",    "pointerOut@stage<back",
                                  "rollOut@back<back",       "pointerOver@front<front",
                                  "pointerOver@panel<front", "pointerOver@stage<front",
                                  "rollOver@panel<panel",    "rollOver@front<front"};
    EXPECT_EQ(s.seen, want);
}

TEST(PointerRouting, MaskLimitsHits) {
    Scene s;
    auto mask = square("mask", 50, 50, 20);
    s.stage->addChild(mask);
    s.front->setMask(mask);
    EXPECT_EQ(s.targetAt(60, 60), "stage"); // the mask, content on the stage, is on top here
    // A mask that takes no pointer still cuts: front is hit at 60, inside the mask's 50 to 70, but
    // not at 120, though its own square reaches 150.
    mask->setMouseEnabled(false);
    EXPECT_EQ(s.targetAt(60, 60), "front");
    EXPECT_EQ(s.targetAt(120, 120), "back"); // outside the mask
}

TEST(FollowPointer, OriginOnThePointerKeptInBounds) {
    auto stage = std::make_shared<Stage>();
    auto layer = std::make_shared<Container>();
    layer->setPosition(100, 0);
    stage->addChild(layer);
    auto item = square("item", 0, 0, 10);
    layer->addChild(item);
    stage->pointerMove({300, 200});
    // Moves the item at once, without waiting for the next move. The pointer at (300, 200) is
    // (200, 200) in the layer, which sits at x 100, and the bounds end at y 100.
    stage->startFollow(item, Rect{0, 0, 400, 100});
    EXPECT_DOUBLE_EQ(item->x(), 200); // in the layer's space
    EXPECT_DOUBLE_EQ(item->y(), 100); // clamped to the bounds
    stage->pointerMove({50, 50});
    // The pointer at x 50 is -50 in the layer, held at the left bound of 0.
    EXPECT_DOUBLE_EQ(item->x(), 0);
    EXPECT_DOUBLE_EQ(item->y(), 50);
    stage->stopFollow();
    stage->pointerMove({400, 40});
    EXPECT_DOUBLE_EQ(item->x(), 0);
}

TEST(FollowPointer, SeveralFollowersEachStoppedByItself) {
    auto stage = std::make_shared<Stage>();
    auto locked = square("locked", 0, 0, 10);
    auto grabbed = square("grabbed", 100, 100, 10);
    auto offset = square("offset", 0, 0, 10);
    for (const auto& o : {locked, grabbed, offset}) {
        stage->addChild(o);
    }
    stage->pointerMove({90, 95});
    stage->startFollow(locked);
    // The false keeps the distance at the start: the square is at (100, 100), the pointer at (90,
    // 95). With the pointer at (200, 50) it therefore lands on (210, 55).
    stage->startFollow(grabbed, std::nullopt, false); // keeps its 10, 5 from the pointer
    stage->startFollow(offset, Point{-20, 0}, Rect{0, 0, 100, 100});
    stage->pointerMove({200, 50});
    EXPECT_DOUBLE_EQ(locked->x(), 200);
    EXPECT_DOUBLE_EQ(grabbed->x(), 210);
    EXPECT_DOUBLE_EQ(grabbed->y(), 55);
    EXPECT_DOUBLE_EQ(offset->x(), 100); // 180, kept in its bounds
    // With an object given, only that one is let go; the call without one further down stops all
    // that are left.
    stage->stopFollow(*grabbed);
    EXPECT_FALSE(stage->isFollowing(*grabbed));
    stage->pointerMove({60, 60});
    EXPECT_DOUBLE_EQ(locked->x(), 60);
    // The fixed offset again: 60 - 20 = 40, this time inside the bounds.
    EXPECT_DOUBLE_EQ(offset->x(), 40);
    EXPECT_DOUBLE_EQ(grabbed->x(), 210); // stays where it was left
    stage->stopFollow();
    EXPECT_FALSE(stage->isFollowing(*locked));
}

TEST(PointerRouting, HandCursorOverButtonMode) {
    Scene s;
    // The mode is set on the panel while the pointer hits front, so the cursor has to take the
    // target's parents into account.
    s.panel->setButtonMode(true);
    s.stage->pointerMove({100, 100});
    EXPECT_TRUE(s.stage->wantsHandCursor());
    s.stage->pointerMove({10, 10});
    EXPECT_FALSE(s.stage->wantsHandCursor());
}

} // namespace
} // namespace reel

/*
 * Tests the components that let a player carry items onto targets: several items to several
 * targets, sources matched to targets by number, and one item for all targets. A test finds the
 * component in its host, drags with pointer input and checks what is filled, hidden, sent or
 * stored. When nothing remains to be filled, the host plays on or a message is sent. Time moves
 * only in tick, so releases made without a tick between them share one moment, which matters where
 * a component ignores quick repeats.
 */
#include "LinkStage.h"
#include "link/MulPickAllDownMC.h"
#include "link/MulPickDownHelp.h"
#include "link/MulPickDownMC.h"
#include "link/MulPickOneToOneMC.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace links {
namespace {

// Looks at the direct children only, in child order, and gives the first of type T, or nullptr
// when there is none.
template <typename T> std::shared_ptr<T> componentOf(reel::Clip& host) {
    for (const auto& c : host.children()) {
        if (auto p = std::dynamic_pointer_cast<T>(c)) {
            return p;
        }
    }
    return nullptr;
}

// The named child must exist and be a clip, as neither is checked here.
int frameOf(reel::Clip& host, const char* name) {
    return std::static_pointer_cast<reel::Clip>(host.childByName(name))->currentFrame();
}

TEST(MultiDrop, EachFillSendsProgressAndTheLastPlaysTheHostOn) {
    LinkStage s;
    LogCapture log;
    auto host = s.place("FxMulDownScene");
    auto mul = componentOf<MulPickDownMC>(*host);
    ASSERT_TRUE(mul);
    EXPECT_FALSE(host->isPlaying());
    EXPECT_EQ(log.count("m_tar_name_list:tar_1,down_2"), 1);
    EXPECT_EQ(frameOf(*host, "tar_1"), 1);                // two frames: frame 1 until filled
    EXPECT_EQ(host->childByName("down_2")->alpha(), 0.5); // others half transparent
    auto good1 = host->childByName("good_1");
    auto shadow = host->childByName("good_1_shadow");

    // carried: the item itself follows the pointer, on top, its shadow hidden
    s.stage->pointerDown({110, 110});
    EXPECT_EQ(s.stage->following(), good1);
    // The last index is the topmost child; a miss must give the item its old index 3 back.
    EXPECT_EQ(host->childIndex(*good1), static_cast<int>(host->numChildren()) - 1);
    EXPECT_FALSE(shadow->visible());
    s.stage->pointerMove({400, 600});
    s.stage->pointerUp({400, 600}); // a miss: home again, shadow back
    EXPECT_EQ(good1->x(), 100);
    EXPECT_EQ(host->childIndex(*good1), 3);
    EXPECT_TRUE(shadow->visible());
    EXPECT_EQ(s.stage->following(), nullptr);
    // Waits out the 100 ms after a release in which another release is ignored; the ticks between
    // the later drops serve the same end.
    s.tick(4);

    auto g = mul->gesture();
    ASSERT_TRUE(g);
    EXPECT_DOUBLE_EQ(g->points[1].x, 650); // the middle of a box drawn from its corner
    EXPECT_DOUBLE_EQ(g->points[1].y, 150);
    s.drag(g->points[0], {690, 150}); // 40 units from the drop point: near enough
    EXPECT_EQ(frameOf(*host, "tar_1"), 2);
    EXPECT_FALSE(good1->visible());
    EXPECT_FALSE(shadow->visible());
    EXPECT_EQ(s.messages, std::vector<std::string>{"PROGRESS_STEP"});
    EXPECT_FALSE(host->isPlaying());
    // the hint placed beside good_1 moves on to beside good_2, the item still to take
    auto hint = host->childByName("handsIndex1");
    EXPECT_EQ(hint->x(), 180);
    EXPECT_EQ(hint->y(), 330);
    s.tick(4);

    // down_2 is 50 wide at 600,400: its drop point is 625,425
    s.drag({110, 310}, {675, 425}); // exactly the fire distance, off its shape: a miss
    EXPECT_EQ(s.messages.size(), 1u);
    s.tick(4);
    // The distance is 674.9 - 625 = 49.9, under the limit of 50, while the drop before, at 675 -
    // 625 = 50, missed: the limit itself does not count as near enough.
    s.drag({110, 310}, {674.9, 425});
    EXPECT_EQ(s.messages.size(), 2u);
    EXPECT_EQ(host->childByName("down_2")->alpha(), 1);
    EXPECT_TRUE(host->isPlaying());
    EXPECT_FALSE(host->childByName("good_2")->visible());
    EXPECT_FALSE(mul->gesture());
}

TEST(MultiDrop, AQuickSecondReleaseIsIgnoredAndASecondPressPutsTheFirstBack) {
    LinkStage s;
    auto host = s.place("FxMulDownScene");
    auto good1 = host->childByName("good_1");
    auto good2 = host->childByName("good_2");
    s.drag({110, 110}, {400, 600}); // the first release sets the guard
    // (650,150) is the middle of tar_1, so the guard alone prevents a fill; no tick parts the two
    // releases.
    s.drag({110, 110}, {650, 150}); // within 100 ms: ignored, the item just goes home
    EXPECT_TRUE(s.messages.empty());
    EXPECT_EQ(good1->x(), 100);
    EXPECT_EQ(s.stage->following(), nullptr);

    s.stage->pointerDown({110, 110});
    s.stage->pointerMove({300, 200});
    s.stage->pointerDown({110, 310}); // two fingers: the second press takes good_2
    // The first item must be back in place and depth when good_2 is taken, or it would be left
    // lying at (300,200).
    EXPECT_EQ(good1->x(), 100);
    EXPECT_EQ(good1->y(), 100);
    EXPECT_EQ(host->childIndex(*good1), 3);
    EXPECT_EQ(s.stage->following(), good2);
    s.tick(4);
    // good_2 fills tar_1: the numbers in the names need not match here, unlike in
    // MulPickOneToOneMC.
    s.stage->pointerUp({650, 150});
    EXPECT_EQ(s.messages.size(), 1u);
    EXPECT_FALSE(good2->visible());
}

TEST(MultiDrop, TargetsInsideANestedClipAndHostileScenes) {
    LinkStage s;
    LogCapture log;
    auto host = s.place("FxMulDownPath");
    auto mul = componentOf<MulPickDownMC>(*host);
    // Targets in a nested clip are kept as dotted paths from the host, the form that
    // SyUtils::getMcByPath resolves.
    EXPECT_EQ(mul->targetNames(),
              (std::vector<std::string>{"plate.inner.tar_1", "plate.inner.mc_2"}));
    EXPECT_FALSE(host->isPlaying());
    s.tick(4); // the re-scan after 100 ms
    EXPECT_EQ(log.count("MulPickDownMC,delay_pick_down"), 1);
    s.drag({110, 110}, {650, 150});
    s.tick(4);
    s.drag({110, 310}, {620, 420});
    EXPECT_EQ(s.messages.size(), 2u);
    EXPECT_TRUE(host->isPlaying());

    // a path through a missing clip, or no targets at all: the host is not stopped
    for (const char* name : {"path_plate_nothing", "path_", "mul"}) {
        // This second LinkStage takes over the shared bus and carrier, so s must not be used from
        // here on.
        LinkStage t;
        auto h = std::make_shared<reel::Clip>();
        auto item = t.library.create("FxBox");
        // The item is there in each case, so it is the lack of targets that keeps the host from
        // being stopped.
        item->setName("good_1");
        h->addChild(item);
        auto c = t.library.create("FxMulDown");
        c->setName(name);
        h->addChild(c);
        t.root->addChild(h);
        EXPECT_TRUE(h->isPlaying()) << name;
        // Long enough for the re-scan after 100 ms to run and find nothing again.
        t.tick(5);
    }
}

TEST(MultiDropHelp, MissingTargetsAreSkippedAndTheEndActionRunsInsteadOfPlaying) {
    LinkStage s;
    LogCapture log;
    auto host = s.place("FxMulDownScene");
    host->stop();
    // The scene's own component is disposed first, or it would answer the same presses as the
    // helper.
    componentOf<MulPickDownMC>(*host)->dispose();
    MulPickDownHelp help;
    int ended = 0;
    help.setData(*host, {"good_1"}, {"nowhere", "tar_1.x.y", "tar_1"},
                 framework::DeferredAction([&] { ++ended; }), 20);
    help.setDownMCOrige(1, 1);
    s.drag({110, 110}, {665, 150}); // 15 from the middle of tar_1
    EXPECT_EQ(log.count("the down name is not exist,the down name:nowhere"), 1);
    EXPECT_EQ(log.count("the down name is not exist,the down name:tar_1.x.y"), 1);
    // Names that cannot be resolved are passed over when a drop is tested but stay on the list, so
    // the end action does not run although the only item is used up.
    EXPECT_TRUE(help.remainingTargets() == (std::vector<std::string>{"nowhere", "tar_1.x.y"}));
    EXPECT_EQ(ended, 0); // targets remain
    help.dispose();
    EXPECT_FALSE(host->childByName("good_1")->visible()); // disposing hides the items
}

TEST(OneToOne, TypesMustMatchAndTheAnimationEndsTheTask) {
    LinkStage s;
    auto host = s.place("FxO2OScene");
    auto c = componentOf<MulPickOneToOneMC>(*host);
    ASSERT_TRUE(c);
    EXPECT_FALSE(host->isPlaying());
    auto srcA = host->childByName("par_3__a_sou_1");
    auto first = host->childByName("handsIndex1");
    auto second = host->childByName("handsIndex2");

    s.stage->pointerDown({120, 420}); // source of type 2...
    // Picking up a source brings up the second hint, and a miss brings back the first.
    EXPECT_TRUE(second->visible());
    EXPECT_EQ(framework::PointerCarrier::instance().carriedContent(), "par_4__b_sou_2");
    s.stage->pointerUp({650, 150}); // ...on the type-1 target it overlaps: a miss
    EXPECT_TRUE(first->visible());
    EXPECT_TRUE(host->childByName("par_4__b_sou_2")->visible());
    EXPECT_EQ(frameOf(*host, "a_tar_1"), 1);

    // This drop follows the miss with no tick between and still counts: there is no guard time
    // here as in MulPickDownMC.
    s.drag({120, 420}, {620, 420}); // type 2 on type 2
    EXPECT_FALSE(host->childByName("b_TAR_2")->visible());
    EXPECT_TRUE(LinkStage::playing("Tan"));
    EXPECT_TRUE(s.messages.empty()); // a source remains

    auto g = c->gesture();
    ASSERT_TRUE(g);
    s.drag(g->points[0], g->points[1]);
    EXPECT_EQ(frameOf(*host, "par_3__a_sou_1"), 2);
    EXPECT_EQ(frameOf(*host, "a_tar_1"), 2); // filling
    EXPECT_TRUE(s.messages.empty());         // waits for the animation
    // The last target has to play from frame 2 to frame 3 before the closing message is sent.
    s.tick(8);
    EXPECT_EQ(frameOf(*host, "a_tar_1"), 3);
    EXPECT_EQ(s.messages, std::vector<std::string>{"MENU_CHANGE"});
    // The 3 comes from par_3 in the name of the source dropped last, not from par_4 of the one
    // before.
    EXPECT_EQ(steps::DataVo::get("par3"), 3);
    (void)srcA;
}

TEST(OneToOne, CompletionStoresAndChoosesMenuNextOrPlay) {
    struct Case {
        const char* name;
        const char* source;
        std::vector<std::string> messages;
        bool playing;
        std::optional<int> stored;
    };
    // In the component's name menu wins over next, and a message takes the place of playing the
    // host on. In the source's name param wins over par: param_5__par_6 stores 5. Without a key or
    // a value nothing is stored, but the task completes all the same.
    const Case cases[] = {
        {"param_k__menu_1__next_1", "par_3__x_sou_1", {"MENU_CHANGE"}, false, 3},
        {"par_k__next_1", "param_5__par_6__x_sou_1", {"NEXT_GAME"}, false, 5},
        {"par_k", "x_sou_1", {}, true, std::nullopt}, // the source gives no value
        {"menu_1", "par_3__x_sou_1", {"MENU_CHANGE"}, false, std::nullopt}, // no key
        {"par_", "par_3__x_sou_1", {}, true, std::nullopt}, // an empty key stores nothing
    };
    for (const auto& c : cases) {
        // The new stage also resets DataVo, so a value stored by one case is not seen by the next.
        LinkStage s;
        auto h = std::make_shared<reel::Clip>();
        auto src = s.library.create("FxBox");
        src->setName(c.source);
        src->setPosition(100, 100);
        h->addChild(src);
        auto tar = s.library.create("FxBox");
        tar->setName("y_tar_1");
        tar->setPosition(600, 100);
        h->addChild(tar);
        auto comp = s.library.create("FxO2O");
        comp->setName(c.name);
        h->addChild(comp);
        // The host joins the stage last, so both partners are already there when the component
        // arrives, and the drag needs no tick before it.
        s.root->addChild(h);
        s.drag({110, 110}, {610, 110});
        EXPECT_EQ(s.messages, c.messages) << c.name;
        EXPECT_EQ(h->isPlaying(), c.playing) << c.name;
        EXPECT_EQ(steps::DataVo::get("k"), c.stored) << c.name;
        EXPECT_FALSE(steps::DataVo::get(""));
    }
}

TEST(OneToOne, NamePatterns) {
    struct Case {
        const char* name;
        bool source;
        std::uint32_t type;
    };
    // A source needs _sou_ in small or capital letters, digits up to the end and no character such
    // as a hyphen in front; the front may be empty, as in _sou_3. typeOf does not depend on that:
    // it reads the number after the last underscore, so cream-x_sou_1 is no source but has type 1.
    // If no pure number stands there, the type is 0.
    const Case cases[] = {
        {"cream_sou_1", true, 1},    {"Cream_SOU_12", true, 12},  {"_sou_3", true, 3},
        {"par_3__a_sou_1", true, 1}, {"sou_1", false, 1},         {"cream_sou_", false, 0},
        {"cream_sou_1a", false, 0},  {"cream-x_sou_1", false, 1}, {"cream_tar_1", false, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MulPickOneToOneMC::matches(c.name, "sou"), c.source) << c.name;
        EXPECT_EQ(MulPickOneToOneMC::typeOf(c.name), c.type) << c.name;
    }
    EXPECT_TRUE(MulPickOneToOneMC::matches("b_TAR_2", "tar"));
}

TEST(AllDown, OneItemFillsEveryTargetInTurn) {
    LinkStage s;
    LogCapture log;
    auto host = s.place("FxAllDownScene");
    auto c = componentOf<MulPickAllDownMC>(*host);
    ASSERT_TRUE(c);
    EXPECT_FALSE(host->isPlaying());
    auto item = host->childByName("good_1");
    std::vector<std::shared_ptr<reel::Clip>> targets;
    for (const char* n : {"tar_1", "TAR_2", "tar_3"}) {
        targets.push_back(std::static_pointer_cast<reel::Clip>(host->childByName(n)));
    }
    auto itemHint = host->childByName("good_1_handsIndex");
    auto tarHint = host->childByName("tar_1_handsIndex");
    EXPECT_FALSE(tarHint->visible());
    EXPECT_FALSE(std::static_pointer_cast<reel::Clip>(host->childByName("tar_1"))
                     ->childByName("handsIndex")
                     ->visible());

    // While the item is carried, it and its own hint are hidden and the hint at the target shows;
    // a miss turns this round again.
    s.stage->pointerDown({110, 310});
    EXPECT_FALSE(item->visible());
    EXPECT_FALSE(itemHint->visible());
    EXPECT_TRUE(tarHint->visible());
    s.stage->pointerUp({950, 320}); // tar_4 is no three-frame clip: a miss
    EXPECT_TRUE(item->visible());
    EXPECT_FALSE(tarHint->visible());

    for (int i = 0; i < 3; ++i) {
        // Asked for anew in each round, as the gesture moves on to a target not yet filled.
        auto g = c->gesture();
        ASSERT_TRUE(g) << i;
        s.drag(g->points[0], g->points[1]);
        EXPECT_FALSE(item->visible());
        EXPECT_FALSE(c->gesture()); // one fill at a time
        // Eight ticks let the target play to frame 3, after which the item returns for the next
        // one; after the third fill it need not.
        s.tick(8);
        EXPECT_TRUE(item->visible() || i == 2);
    }
    EXPECT_EQ(log.count("ready enter_frame"), 3) << log.all();
    for (const auto& t : targets) {
        EXPECT_EQ(t->currentFrame(), 3) << t->name();
    }
    EXPECT_EQ(host->currentFrame(), 2); // played on after the third, onto the StopMC
}

TEST(AllDown, ScansAgainOnceThenStaysInactive) {
    LinkStage s;
    LogCapture log;
    auto h = std::make_shared<reel::Clip>();
    auto comp = s.library.create("FxAllDown");
    h->addChild(comp);
    s.root->addChild(h);
    // The first scan runs on arrival, finds no item and schedules one more. Item and target are
    // added only after this, so the gesture found below can come from the second scan alone.
    EXPECT_EQ(log.count("delay call"), 1);
    EXPECT_EQ(log.count("this is must has a good mc"), 1);
    auto item = s.library.create("FxBox");
    item->setName("good_1");
    h->addChild(item);
    auto tar = s.library.create("FxFill3");
    tar->setName("tar_1");
    tar->setPosition(600, 100);
    h->addChild(tar);
    s.tick(7);
    auto c = std::static_pointer_cast<MulPickAllDownMC>(comp);
    ASSERT_TRUE(c->gesture()); // found on the second scan
    EXPECT_FALSE(h->isPlaying());
    c->dispose();
    EXPECT_FALSE(c->gesture());
}

TEST(Partners, AComponentNamedLikeItsOwnPartnerNeverTakesItself) {
    struct Case {
        const char* symbol;
        const char* name;
    };
    // Each name also looks like that of a partner, an item, source or target, so a scan that did
    // not leave out the component itself could pick it.
    const Case cases[] = {
        {"FxPick", "good_0"},    {"FxPick", "good_0_x__fix_0"}, {"FxO2O", "x_sou_1"},
        {"FxAllDown", "good_1"}, {"FxMulDown", "good_1"},       {"FxPick", "tar_0__fix_0"},
    };
    for (const auto& c : cases) {
        LinkStage s;
        LogCapture log;
        auto h = std::make_shared<reel::Clip>();
        auto tar = s.library.create("FxFill3");
        tar->setName("tar_0");
        h->addChild(tar);
        auto comp = s.library.create(c.symbol);
        comp->setName(c.name);
        h->addChild(comp);
        s.root->addChild(h);
        s.drag({5, 5}, {20, 20}); // over the component's place: nothing to carry
        // Leaves time for delayed scans too, in which the component must not pick itself either.
        s.tick(10);
        EXPECT_FALSE(framework::PointerCarrier::instance().carrying()) << c.name;
        // Each symbol in the table must be a GestureSource, since the result of the cast is used
        // directly.
        auto* source = dynamic_cast<framework::GestureSource*>(comp.get());
        EXPECT_FALSE(source->waiting()) << c.symbol << " " << c.name;
    }
}

} // namespace
} // namespace links

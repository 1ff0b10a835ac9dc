#include "LinkStage.h"
#include "link/PickMCContinPlayMC.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace links {
namespace {

std::shared_ptr<PickMCContinPlayMC> pickOf(reel::Clip& host) {
    for (const auto& c : host.children()) {
        if (auto p = std::dynamic_pointer_cast<PickMCContinPlayMC>(c)) {
            return p;
        }
    }
    return nullptr;
}

TEST(PickAndDrop, MissThenDropOnTheTargetMovesOnUntilTheStopMC) {
    LinkStage s;
    LogCapture log;
    auto host = s.place("FxPickScene");
    auto pick = pickOf(*host);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->pairNumber(), 1);
    EXPECT_FALSE(host->isPlaying());
    EXPECT_EQ(log.count("now suffix:1"), 1);
    auto item = host->childByName("good_1");
    auto shadow = host->childByName("good_1_shadow");
    auto first = host->childByName("handsIndex1");
    auto second = host->childByName("handsIndex2");
    EXPECT_TRUE(first->visible());
    EXPECT_FALSE(second->visible());

    // carrying: item and shadow hidden, the likeness on the carrier, the second hint shown
    s.stage->pointerDown({110, 110});
    EXPECT_FALSE(item->visible());
    EXPECT_FALSE(shadow->visible());
    EXPECT_TRUE(framework::PointerCarrier::instance().carrying());
    EXPECT_FALSE(framework::PointerCarrier::instance().carriesHandClip());
    EXPECT_TRUE(second->visible());
    EXPECT_TRUE(LinkStage::playing("Tan"));
    // a miss: back in place, first hint again, the host has not moved
    s.stage->pointerMove({400, 600});
    s.stage->pointerUp({400, 600});
    EXPECT_TRUE(item->visible());
    EXPECT_TRUE(shadow->visible());
    EXPECT_TRUE(first->visible());
    EXPECT_FALSE(second->visible());
    EXPECT_FALSE(framework::PointerCarrier::instance().carrying());
    EXPECT_EQ(host->currentFrame(), 1);

    // the gesture it asks for completes it
    auto g = pick->gesture();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->kind, framework::Gesture::Kind::Drag);
    EXPECT_DOUBLE_EQ(g->points[0].x, 125);
    EXPECT_DOUBLE_EQ(g->points[1].x, 650);
    s.drag(g->points[0], g->points[1]);
    EXPECT_TRUE(LinkStage::playing("Yeti"));
    EXPECT_EQ(host->currentFrame(), 2);
    EXPECT_TRUE(host->isPlaying()); // left with frame 1, and frame 2 holds no IStop
    EXPECT_EQ(log.count("stage is null"), 1);
    EXPECT_FALSE(pick->gesture());
    s.tick(2);
    EXPECT_EQ(host->currentFrame(), 3); // the StopMC holds it
    EXPECT_FALSE(host->isPlaying());
}

TEST(PickAndDrop, FreshServesTheSamePairAgainWithTheOriginLocked) {
    LinkStage s;
    auto host = s.place("FxPickFresh");
    auto pick = pickOf(*host);
    auto item = host->childByName("good_30");
    s.stage->pointerDown({110, 110});
    s.stage->pointerMove({300, 300});
    auto likeness = framework::PointerCarrier::instance().layer()->childAt(0);
    EXPECT_DOUBLE_EQ(likeness->bounds(nullptr).x, 300); // the item's origin on the pointer
    s.stage->pointerUp({650, 350});
    EXPECT_EQ(host->currentFrame(), 2);
    EXPECT_FALSE(host->isPlaying()); // still on the stage: set up again, waiting
    EXPECT_EQ(pickOf(*host), pick);
    EXPECT_TRUE(item->visible());
    ASSERT_TRUE(pick->gesture());
    s.drag({110, 110}, {650, 350});
    EXPECT_EQ(host->currentFrame(), 3); // the last frame: stays stopped
    EXPECT_FALSE(host->isPlaying());
}

TEST(PickAndDrop, HandClipIsCarriedAndAShapeTargetWorksOnTheLastButOneFrame) {
    LinkStage s;
    auto host = s.place("FxPickLast");
    auto pick = pickOf(*host);
    auto hand = host->childByName("hands");
    EXPECT_FALSE(hand->visible());
    s.stage->pointerDown({120, 120});
    EXPECT_TRUE(framework::PointerCarrier::instance().carriesHandClip());
    EXPECT_FALSE(hand->visible());
    s.stage->pointerUp({610, 310});
    EXPECT_TRUE(LinkStage::playing("Do")); // ns when there is no sound key
    EXPECT_EQ(host->currentFrame(), 2);
    EXPECT_FALSE(host->isPlaying());
}

TEST(PickAndDrop, HostileInputNeverBreaksIt) {
    LinkStage s;
    auto host = s.place("FxPickScene");
    auto pick = pickOf(*host);
    auto item = host->childByName("good_1");
    s.stage->pointerUp({650, 350}); // a release with nothing carried
    EXPECT_EQ(host->currentFrame(), 1);
    // two fingers' worth in one tick: press, press, release outside the stage, release
    s.stage->pointerDown({110, 110});
    s.stage->pointerDown({111, 111});
    s.stage->pointerUp({-500, 5000});
    s.stage->pointerUp({650, 350});
    EXPECT_EQ(host->currentFrame(), 1);
    EXPECT_TRUE(item->visible());
    EXPECT_FALSE(framework::PointerCarrier::instance().carrying());
    s.drag({110, 110}, {650, 350});
    EXPECT_EQ(host->currentFrame(), 2);

    // the host moved away while an item was carried: the likeness goes with the frame
    auto again = s.place("FxPickScene");
    auto pick2 = pickOf(*again);
    s.stage->pointerDown({110, 110});
    EXPECT_TRUE(framework::PointerCarrier::instance().carrying());
    again->gotoAndStop(2);
    EXPECT_FALSE(framework::PointerCarrier::instance().carrying());
    s.stage->pointerUp({650, 350});
    EXPECT_EQ(again->currentFrame(), 2);
}

struct DetectCase {
    const char* name;
    std::vector<const char*> children;
    int pair;     // the pair number it serves, -1 for none
    bool playing; // the host plays on at once
    const char* logLine;
};

TEST(PickAndDrop, PairNumberFromTheNameOrTheFrame) {
    const DetectCase cases[] = {
        {"pick", {"good_2", "tar_2"}, 2, false, "now suffix:2"},
        {"pick", {"good_1", "tar_2"}, -1, true, "the suffix_is -1"},
        {"pick", {"good_1", "good_2", "tar_2"}, 2, false, "now suffix:2"},
        {"pick", {"good_1", "tar_1", "good_2", "tar_2"}, 1, false, "now suffix:1"}, // a tie
        {"pick", {"tar_1"}, -1, true, nullptr},
        {"pick", {}, -1, true, nullptr},
        {"fix_12", {"good_12", "tar_12"}, 12, false, "now suffix:12"},
        {"suffix_3__fix_4", {"good_3", "tar_3"}, 3, false, "now suffix:3"},
        {"fix_abc", {"good_0", "tar_0"}, 0, false, "now suffix:0"},
        {"fix_2", {"good_2__par_par2__noShadow_true", "tar_2"}, 2, false, "now suffix:2"},
        {"fix_5", {"tar_5"}, 5, false, "the goodMC is null"},             // stays stopped
        {"fix_99999999999", {}, 1215752191, false, "the goodMC is null"}, // wraps
        {"fix_7", {"good_7"}, 7, false, "the m_tarMC is null,need mc's name:tar_7"},
        {"fix_-3", {"good_3", "tar_3"}, -3, false, "the goodMC is null"},
    };
    for (const auto& c : cases) {
        LinkStage s;
        LogCapture log;
        auto host = std::make_shared<reel::Clip>();
        for (const char* n : c.children) {
            auto child = s.library.create("FxBox");
            child->setName(n);
            host->addChild(child);
        }
        auto pick = std::static_pointer_cast<PickMCContinPlayMC>(s.library.create("FxPick"));
        pick->setName(c.name);
        host->addChild(pick);
        s.root->addChild(host);
        EXPECT_EQ(pick->pairNumber(), c.pair) << c.name;
        EXPECT_EQ(host->isPlaying(), c.playing) << c.name;
        if (c.logLine != nullptr) {
            EXPECT_EQ(log.count(c.logLine), 1) << c.name << "\n" << log.all();
        }
        s.tap({10, 10}); // a press anywhere is harmless
    }
}

} // namespace
} // namespace links

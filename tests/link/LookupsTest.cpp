#include "LinkStage.h"
#include "link/AlphaMC.h"
#include "link/HandOver.h"
#include "link/HintPair.h"
#include "link/IIndex.h"
#include "link/SyUtils.h"
#include "reel/PointerEvent.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace links {
namespace {

TEST(ClipPaths, ResolveDownwardsOrGiveNothing) {
    LinkStage s;
    auto scene = s.place("FxLookups");
    struct Case {
        const char* path;
        const char* found; // name of the result, or nullptr for nothing
    };
    const Case cases[] = {
        {"", ""}, // the base itself (the scene is unnamed)
        {"leftMC", "leftMC"},
        {"good_1.mc_glow", "mc_glow"},
        {"leftMC.innerMC", nullptr}, // leftMC exists, innerMC does not
        {"missing.x", nullptr},
        {"tar_9.deeper", nullptr}, // through a shape, which has no children
        {".", nullptr},
        {"good_1.", nullptr},
    };
    for (const auto& c : cases) {
        auto got = SyUtils::getMcByPath(*scene, c.path);
        if (c.found == nullptr) {
            EXPECT_EQ(got, nullptr) << c.path;
        } else {
            ASSERT_NE(got, nullptr) << c.path;
            EXPECT_EQ(got->name(), c.found) << c.path;
        }
    }
}

TEST(Inheritance, OwnKeysWinHostKeysFillInAndParentIsDropped) {
    auto outer = std::make_shared<reel::Clip>();
    auto host = std::make_shared<reel::Clip>();
    auto clip = std::make_shared<reel::Clip>();
    outer->setName("z_9__y_0");
    host->setName("x_1__y_2__parent_true");
    clip->setName("parent_1__x_5");
    outer->addChild(host);
    host->addChild(clip);
    Params p = SyUtils::get_param_by_mc_name(*clip);
    EXPECT_EQ(p.toInt("x"), 5);
    EXPECT_EQ(p.toInt("y"), 2);
    EXPECT_EQ(p.toInt("z"), 9); // from the host's host, since the host carries parent too
    EXPECT_FALSE(p.has("parent"));

    host->setName("x_1__y_2"); // no parent at the host level: the chain stops there
    p = SyUtils::get_param_by_mc_name(*clip);
    EXPECT_FALSE(p.has("z"));
    EXPECT_EQ(p.toInt("y"), 2);

    auto lone = std::make_shared<reel::Clip>();
    lone->setName("parent_x__k_1");
    p = SyUtils::get_param_by_mc_name(*lone);
    EXPECT_EQ(p.size(), 1u); // parent removed even without a host
}

TEST(PartnerLookups, ShadowAreaAnimationAndPrefix) {
    LinkStage s;
    auto scene = s.place("FxLookups");
    auto good1 = scene->childByName("good_1");
    auto good2 = scene->childByName("good_2");
    EXPECT_EQ(SyUtils::getShadowMC(*scene, good1.get())->name(), "good_1_shadow");
    // good_2 has no host shadow and no "shadow" child: its first clip without no/mc/MC
    EXPECT_EQ(SyUtils::getShadowMC(*scene, good2.get())->name(), "dropShade");
    EXPECT_EQ(SyUtils::getShadowMC(*scene, nullptr), nullptr);
    EXPECT_EQ(SyUtils::getShadowMC(*scene, scene->childByName("tar_9").get()), nullptr);

    EXPECT_EQ(SyUtils::getFirstAlphaMC(*scene)->name(), "hit_a");
    EXPECT_EQ(SyUtils::get_tar_mc_by_alphaMC(*scene, "hit_b")->name(), "hit_b");
    EXPECT_EQ(SyUtils::get_tar_mc_by_alphaMC(*scene, "absent")->name(), "hit_a");
    EXPECT_EQ(SyUtils::get_tar_mc_by_alphaMC(*scene)->name(), "hit_a");
    EXPECT_EQ(SyUtils::getFirstAlphaMC(*std::static_pointer_cast<reel::Container>(good1)), nullptr);

    EXPECT_EQ(SyUtils::getRealyMCByMaxFrame(*scene, "anim3")->name(), "anim3");
    EXPECT_EQ(SyUtils::getRealyMCByMaxFrame(*scene, "tar_9")->name(), "anim5"); // not a clip
    EXPECT_EQ(SyUtils::getRealyMCByMaxFrame(*scene, "")->name(), "anim5");      // first on a tie
    EXPECT_EQ(SyUtils::getRealyMCByMaxFrame(reel::Container(), "x"), nullptr);

    EXPECT_EQ(SyUtils::get_first_mc_by_prefix(*scene, "good_")->name(), "good_1");
    EXPECT_EQ(SyUtils::get_first_mc_by_prefix(*scene, "tar_"), nullptr); // tar_9 is a shape
}

TEST(Markers, TargetAreaIsTransparentCatchesThePointerAndLogsClicks) {
    LinkStage s;
    LogCapture log;
    auto scene = s.place("FxLookups");
    auto area = std::dynamic_pointer_cast<AlphaMC>(scene->childByName("hit_a"));
    ASSERT_TRUE(area);
    EXPECT_EQ(area->alpha(), 0);
    EXPECT_FALSE(area->mouseChildren());
    EXPECT_TRUE(area->buttonMode());
    EXPECT_EQ(s.stage->pointerTargetAt({350, 50}), area.get()); // hit though transparent
    s.tap({350, 50});
    EXPECT_EQ(log.count("AlphaMC's click:hit_a"), 1);
    scene->removeChild(*area);
    area->dispatchEvent(reel::PointerEvent::CLICK, true);
    EXPECT_EQ(log.count("AlphaMC's click:hit_a"), 1); // stopped listening when it left

    auto hint = scene->childByName("handsIndex1");
    EXPECT_NE(dynamic_cast<IIndex*>(hint.get()), nullptr);
    EXPECT_NE(s.stage->pointerTargetAt({5, 5}), hint.get()); // a hint never catches a press
}

TEST(Hints, ShowingOneHidesTheOtherAndMissingOnesAreSkipped) {
    LinkStage s;
    auto scene = s.place("FxLookups");
    auto first = scene->childByName("handsIndex1"); // the second is the fallback tip2
    auto second = scene->childByName("tip2");
    HintPair::showSecond(*scene);
    EXPECT_FALSE(first->visible());
    EXPECT_TRUE(second->visible());
    HintPair::showFirst(*scene);
    EXPECT_TRUE(first->visible());
    EXPECT_FALSE(second->visible());
    reel::Container empty;
    HintPair::showFirst(empty); // nothing to show: no effect
}

TEST(HandOverRule, PlaysOnStaysForStopMCAndAtTheLastFrame) {
    LinkStage s;
    auto host = s.place("FxHandOver");
    host->stop();
    s.tick(); // a new clip shows its first frame for one tick
    // "twice" spans frames 1 and 2: still on the stage after the move, the host stays
    auto twice = host->childByName("twice");
    EXPECT_TRUE(HandOver::advance(*host, *twice));
    EXPECT_EQ(host->currentFrame(), 2);
    EXPECT_FALSE(host->isPlaying());

    // "once" was on frame 1 only; from frame 1 it is gone after the move, and frame 2 holds no
    // IStop: the host plays on
    host->gotoAndStop(1);
    auto once = host->childByName("once");
    EXPECT_FALSE(HandOver::advance(*host, *once));
    HandOver::playOnUnlessHeld(*host);
    EXPECT_TRUE(host->isPlaying());
    s.tick();
    EXPECT_EQ(host->currentFrame(), 3); // the StopMC stopped it on its frame
    EXPECT_FALSE(host->isPlaying());

    // from frame 2 onto frame 3, which holds the StopMC: stays stopped
    host->gotoAndStop(2);
    EXPECT_FALSE(HandOver::advance(*host, *twice));
    HandOver::playOnUnlessHeld(*host);
    EXPECT_EQ(host->currentFrame(), 3);
    EXPECT_FALSE(host->isPlaying());

    // onto the last frame: stays stopped
    host->gotoAndStop(4);
    HandOver::advance(*host, *once);
    HandOver::playOnUnlessHeld(*host);
    EXPECT_EQ(host->currentFrame(), 5);
    EXPECT_FALSE(host->isPlaying());
}

} // namespace
} // namespace links

/*
 * Tests small components, many of which take their orders from their own instance name: markers
 * that send a message, start or stop a sound or make a hand follow the pointer, and the next
 * button with its pause for an ad. A test puts the component on a LinkStage and checks the
 * recorded messages, the log, the sounds or the host's playing state. Tables whose cases would
 * disturb each other build a new stage for each one.
 */
#include "LinkStage.h"
#include "link/BtnNextLink.h"
#include "reel/PointerEvent.h"
#include "reel/TextField.h"
#include "support/LogCapture.h"
#include "support/RecordingRoot.h"

#include <gtest/gtest.h>

namespace links {
namespace {

// A host clip holding one component of the given symbol and name, put on the stage.
std::shared_ptr<reel::Clip> hostWith(LinkStage& s, const char* symbol, const char* name) {
    auto host = std::make_shared<reel::Clip>();
    auto c = s.library.create(symbol);
    // Named before the host joins the stage: the tests check the effect right after, with no tick
    // between, so a later name would come too late.
    c->setName(name);
    host->addChild(c);
    s.root->addChild(host);
    return host;
}

TEST(StepEnd, FirstKeyPresentChoosesTheMessages) {
    struct Case {
        const char* name;
        std::vector<std::string> messages;
    };
    // The first key found decides: menu_1__next_1 gives MENU_CHANGE and no NEXT_GAME. For next and
    // vn the value is not consulted, so next_false still sends NEXT_GAME and vn_0 sends true. With
    // no known key, as in instance3, MENU_CHANGE is the default. gotoMenu sends two messages, the
    // step first.
    const Case cases[] = {
        {"instance3", {"MENU_CHANGE"}},
        {"menu_1__next_1", {"MENU_CHANGE"}},
        {"menuChange_", {"MENU_CHANGE"}},
        {"next_false", {"NEXT_GAME"}},
        {"nextGame_1", {"NEXT_GAME"}},
        {"gotoMenu_4", {"SKIP_STEP:4", "MENU_CHANGE"}},
        {"gotoMenu_home", {"SKIP_STEP:home", "MENU_CHANGE"}},
        {"vi_true__stop_true", {"VISIBLE_NEXT:true"}},
        {"vn_0", {"VISIBLE_NEXT:true"}},
    };
    for (const auto& c : cases) {
        LinkStage s;
        auto host = hostWith(s, "FxStepEnd", c.name);
        EXPECT_FALSE(host->isPlaying()) << c.name;
        EXPECT_EQ(s.messages, c.messages) << c.name;
    }
}

TEST(NextVisible, SendsTheValueOfNextAndStopsOnlyWithStop) {
    struct Case {
        const char* name;
        std::vector<std::string> messages;
        bool playing;
    };
    // Here, unlike in FxStepEnd, the value after next is passed on. A stop counts only together
    // with next, so stop_true by itself leaves the host playing.
    const Case cases[] = {
        {"next_false", {"VISIBLE_NEXT:false"}, true},
        {"next_true__stop_true", {"VISIBLE_NEXT:true"}, false},
        {"next_1", {"VISIBLE_NEXT:1"}, true},
        {"next_yes", {"VISIBLE_NEXT:yes"}, true},
        {"stop_true", {}, true}, // no next: nothing at all
    };
    for (const auto& c : cases) {
        LinkStage s;
        auto host = hostWith(s, "FxNextVisible", c.name);
        EXPECT_EQ(host->isPlaying(), c.playing) << c.name;
        EXPECT_EQ(s.messages, c.messages) << c.name;
        EXPECT_FALSE(host->childAt(0)->visible());
    }
}

TEST(Sounds, StartByNameAndCountStopAll) {
    struct Case {
        const char* name;
        const char* sound; // playing afterwards, or nullptr
        const char* log;
    };
    // The piece after the sound's name is the loop count: absent it is 1, not a number it is 0,
    // and a large one keeps its low 32 bits, 99999999999 - 23 * 4294967296 = 1215752191. The keys
    // sound and mc both work, snd does not.
    const Case cases[] = {
        {"sound_Yeti", "Yeti", "loop:1"},
        {"sound_freeze_99", "freeze", "loop:99"},
        {"mc_pop_2", "pop", "loop:2"},
        {"sound_freeze_x", "freeze", "loop:0"},
        {"sound_freeze_99999999999", "freeze", "loop:1215752191"},
        {"snd_Yeti", nullptr, nullptr},
        {"sound_", nullptr, "names no sound"},
        {"sound_missingSound", nullptr, "soundError:missingSound"},
    };
    for (const auto& c : cases) {
        LinkStage s;
        LogCapture log;
        hostWith(s, "FxSoundStart", c.name);
        if (c.sound != nullptr) {
            EXPECT_TRUE(LinkStage::playing(c.sound)) << c.name;
        }
        if (c.log != nullptr) {
            EXPECT_EQ(log.count(c.log), 1) << c.name << "\n" << log.all();
        } else {
            EXPECT_EQ(log.count("loop:"), 0) << c.name;
        }
    }
    LinkStage s;
    hostWith(s, "FxSoundStart", "sound_freeze_99");
    // The sound must outlast these ticks, so that its end below is down to the stop marker and not
    // to time.
    s.tick(60);
    EXPECT_TRUE(LinkStage::playing("freeze"));
    hostWith(s, "FxSoundStop", "sound_freeze");
    EXPECT_FALSE(LinkStage::playing("freeze"));
    auto quiet = hostWith(s, "FxStepStop", "x");
    EXPECT_EQ(quiet->childAt(0)->alpha(), 0);
}

TEST(Drag, HandFollowsClosesWhilePressedAndStopsOnLeaving) {
    LinkStage s;
    auto host = s.place("FxDragScene");
    host->stop();
    auto hand = std::static_pointer_cast<reel::Clip>(host->childByName("hands"));
    // The hand takes the place of the pointer, which is hidden. It ignores the mouse itself, so
    // presses can reach what lies under it.
    EXPECT_EQ(s.stage->following(), hand);
    EXPECT_FALSE(s.stage->pointerVisible());
    EXPECT_FALSE(hand->mouseEnabled());
    s.stage->pointerDown({200, 300});
    EXPECT_EQ(hand->currentFrame(), 2);
    s.stage->pointerUp({200, 300});
    EXPECT_EQ(hand->currentFrame(), 1);
    host->gotoAndStop(2); // the same component: still following
    EXPECT_EQ(s.stage->following(), hand);
    host->gotoAndStop(3); // it left: autoStop
    EXPECT_EQ(s.stage->following(), nullptr);
    EXPECT_TRUE(s.stage->pointerVisible());
    s.stage->pointerDown({200, 300}); // no more listening for presses
    EXPECT_EQ(hand->currentFrame(), 1);
    s.stage->pointerUp({200, 300});
}

TEST(Drag, ThreeUnderscoresDoNotSetAutoStopAndBadNamesOnlyLog) {
    LinkStage s;
    LogCapture log;
    auto host = std::make_shared<reel::Clip>();
    auto hand = s.library.create("FxHand2");
    hand->setName("hands");
    host->addChild(hand);
    auto drag = s.library.create("FxDrag");
    // Of the three underscores after drag_start, two separate the pairs and the third sticks to
    // the next key, so autoStop is not recognised while drag_start still is.
    drag->setName("hands_hands__drag_start___autoStop_true");
    host->addChild(drag);
    s.root->addChild(host);
    EXPECT_EQ(s.stage->following(), hand);
    host->removeChild(*drag);
    EXPECT_EQ(s.stage->following(), hand); // keeps following
    EXPECT_TRUE(host->isPlaying());        // never stops the host

    struct Case {
        const char* name;
        const char* log;
    };
    // Each name breaks one rule only and so gives its own log line: no hands, no drag, a drag
    // value other than start or stop, and a clip the host does not have.
    const Case cases[] = {
        {"drag_start", "DragMC the hands param is not exist"},
        {"hands_hands", "DragMC the drag param is not exist"},
        {"hands_hands__drag_go", "DragMC the drag val is not start or stop"},
        {"hands_nobody__drag_stop", "DragMC the mc is not exist:nobody"},
    };
    for (const auto& c : cases) {
        auto d = s.library.create("FxDrag");
        d->setName(c.name);
        host->addChild(d);
        EXPECT_EQ(log.count(c.log), 1) << c.name;
    }
    s.tick(8); // the retry after 200 ms finds nothing either, logs once more and gives up
    EXPECT_EQ(log.count("DragMC the mc is not exist:nobody"), 2);
    s.tick(30);
    EXPECT_EQ(log.count("DragMC the mc is not exist:nobody"), 2);
}

TEST(Drag, TheHandKeepsFollowingWhileAnItemIsCarried) {
    LinkStage s;
    auto host = s.place("FxDragScene");
    host->stop();
    auto hand = host->childByName("hands");
    auto drop = s.place("FxMulDownScene");
    auto item = drop->childByName("good_1");
    s.stage->pointerDown({110, 110});
    s.stage->pointerMove({300, 200});
    // Two objects follow at once, so each is asked for by itself; both take the pointer's x, 300.
    EXPECT_TRUE(s.stage->isFollowing(*hand));
    EXPECT_TRUE(s.stage->isFollowing(*item));
    EXPECT_DOUBLE_EQ(hand->x(), 300);
    EXPECT_DOUBLE_EQ(item->x(), 300);
    s.stage->pointerUp({300, 200}); // the item goes home, the hand follows on
    EXPECT_FALSE(s.stage->isFollowing(*item));
    EXPECT_TRUE(s.stage->isFollowing(*hand));
}

TEST(Drag, RetryFindsAHandAddedLater) {
    LinkStage s;
    // The component arrives before its hand, so the first lookup fails and only the retry after
    // 200 ms can find it; 7 ticks are enough to pass that time.
    auto host = hostWith(s, "FxDrag", "hands_late__drag_start");
    auto hand = s.library.create("FxHand2");
    hand->setName("late");
    host->addChild(hand);
    EXPECT_EQ(s.stage->following(), nullptr);
    s.tick(7);
    EXPECT_EQ(s.stage->following(), hand);
}

TEST(NextButton, EverySeventhPressShowsAnInterstitialFirst) {
    LinkStage s;
    LogCapture log;
    // The root must exist before the buttons are placed: the button already uses it for its text
    // at creation, as lineLimits shows.
    RecordingRoot root;
    auto buttons = s.place("FxButtons");
    auto next = std::static_pointer_cast<BtnNextLink>(buttons->childByName("btnNext"));
    auto txt = std::static_pointer_cast<reel::TextField>(next->childByName("txt"));
    EXPECT_EQ(txt->text(), "IDS_TR_NEXT up");
    EXPECT_EQ(root.lineLimits, std::vector<int>{3});
    EXPECT_FALSE(next->isPlaying());
    auto g = next->gesture();
    ASSERT_TRUE(g);
    for (int i = 1; i <= 6; ++i) {
        s.tap(g->points[0]);
    }
    EXPECT_EQ(s.messages.size(), 6u);
    EXPECT_EQ(root.interstitials, 0);
    s.tap(g->points[0]); // the 7th
    EXPECT_EQ(root.interstitials, 1);
    EXPECT_TRUE(root.preloader);
    EXPECT_EQ(root.sound, std::vector<bool>{false});
    EXPECT_EQ(s.messages.size(), 6u); // waits for the ad
    EXPECT_FALSE(next->gesture());
    s.tap(g->points[0]); // ignored while the ad is up
    // The press made during the ad is not counted, so the counter stays at 7 and the message held
    // back is still a single one.
    EXPECT_EQ(root.presses, 7);
    root.endAd(); // dismissed or failed alike
    EXPECT_EQ(s.messages.size(), 7u);
    EXPECT_FALSE(root.preloader);
    EXPECT_EQ((root.sound), (std::vector<bool>{false, true}));
    EXPECT_EQ(log.count("callNext : 7"), 1);

    // The next press makes 14, again a multiple of 7.
    root.presses = 13; // the skip button of the steps counts in the same counter
    s.tap(g->points[0]);
    EXPECT_EQ(root.interstitials, 2);
    buttons->removeChild(*next); // the button may be gone when the ad ends
    next.reset();
    root.endAd();
    EXPECT_EQ(s.messages.size(), 8u);
    EXPECT_EQ(root.sound.back(), true);

    auto again = s.place("FxButtons");
    root.supported = false;
    root.presses = 20;
    // g still holds the old button's press point, which fits the new button, as the same symbol is
    // placed again.
    s.tap(g->points[0]); // 21st, not supported: straight on
    EXPECT_EQ(root.interstitials, 2);
    EXPECT_EQ(s.messages.size(), 9u);
}

TEST(NextButton, VisibilityFollowsTheMessageAndItStopsListeningWhenItLeaves) {
    LinkStage s;
    LogCapture log;
    auto buttons = s.place("FxButtons");
    auto next = buttons->childByName("btnNext");
    auto& bus = framework::MessageBus::instance();
    struct Case {
        framework::Message::Data data;
        bool visible;
    };
    // Only true and the number 1, whole or floating, show the button; the text "true" and the
    // number 2 hide it. The expected results alternate, so a message that changed nothing would be
    // noticed.
    const Case cases[] = {{false, false}, {1, true},  {std::string("true"), false},
                          {true, true},   {2, false}, {1.0, true}};
    for (const auto& c : cases) {
        bus.send(framework::Message::VISIBLE_NEXT, c.data);
        EXPECT_EQ(next->visible(), c.visible) << log.all();
    }
    EXPECT_EQ(log.count("go this BtnNextLink,the visible:"), 6);
    // The tap needs a visible button, which the last case of the table left behind.
    s.tap({1100, 680}); // no root: no counter, no ad, straight on
    EXPECT_EQ(s.messages.back(), "NEXT_GAME");
    EXPECT_EQ(log.count("no root"), 2); // the text at creation, the press
    buttons->removeChild(*next);
    bus.send(framework::Message::VISIBLE_NEXT, false);
    EXPECT_TRUE(next->visible());
    auto before = s.messages.size();
    // Sent straight to the button, as a tap cannot reach it off the stage; the unchanged message
    // count shows that its click listener is gone.
    next->dispatchEvent(reel::PointerEvent::CLICK, true);
    EXPECT_EQ(s.messages.size(), before);
}

TEST(SkipArea, TapSendsNextGameEveryTime) {
    LinkStage s;
    s.place("FxButtons");
    // No time passes between the two taps, so the area has no guard against quick repeats.
    s.tap({50, 50});
    s.tap({50, 50});
    EXPECT_EQ(s.messages, (std::vector<std::string>{"NEXT_GAME", "NEXT_GAME"}));
}

} // namespace
} // namespace links

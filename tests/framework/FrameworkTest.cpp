#include "framework/FrameHook.h"
#include "framework/MessageBus.h"
#include "framework/SoundPort.h"
#include "framework/SoundSpan.h"
#include "framework/StepController.h"
#include "framework/StepFactory.h"
#include "reel/Clip.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/Stage.h"
#include "support/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace framework {
namespace {

class Bus : public ::testing::Test {
protected:
    void TearDown() override { MessageBus::instance().reset(); }
    MessageBus& bus = MessageBus::instance();
    std::vector<std::string> seen;
};

TEST_F(Bus, DeliversInSendOrderEvenWhenSentFromAHandler) {
    bus.subscribe("A", reel::Listener([&](reel::Event&) {
                      seen.push_back("A");
                      bus.send("B");
                      seen.push_back("A done");
                  }));
    bus.subscribe("B", reel::Listener([&](reel::Event& e) {
                      seen.push_back("B");
                      EXPECT_FALSE(static_cast<Message&>(e).hasData());
                  }));
    bus.send("A");
    bus.send("nobody listens");
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "A done", "B"}));
}

TEST_F(Bus, CarriesDataAndType) {
    bus.subscribe("X", reel::Listener([&](reel::Event& e) {
                      auto& m = static_cast<Message&>(e);
                      seen.push_back(std::to_string(m.intData().value_or(-1)) + "/" + m.dataType());
                  }));
    bus.send("X", 3, "add");
    bus.send("X", 2.0);
    bus.send("X", std::string("x"));
    EXPECT_EQ(seen, (std::vector<std::string>{"3/add", "2/", "-1/"}));
}

TEST(MessageData, WholeNumbersOnlyWithinTheIntRange) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Message::Data data;
        std::optional<int> whole;
        bool logged;
    };
    const Case cases[] = {
        {7, 7, false},
        {-3.0, -3, false},
        {2147483647.0, 2147483647, false},
        {-2147483648.0, std::numeric_limits<int>::min(), false},
        {2.5, std::nullopt, false},
        {std::nan(""), std::nullopt, false},
        {true, std::nullopt, false},
        {2147483648.0, std::nullopt, true},
        {1e12, std::nullopt, true},
        {-1e300, std::nullopt, true},
        {inf, std::nullopt, true},
        {-inf, std::nullopt, true},
    };
    for (const auto& c : cases) {
        LogCapture log;
        Message m("X", c.data);
        EXPECT_EQ(m.intData(), c.whole) << log.all();
        EXPECT_EQ(log.count("no whole number of the int range"), c.logged ? 1 : 0);
    }
}

// Steps that record what happens to them.
std::vector<std::string>* journal = nullptr;

class Recording : public Step {
public:
    explicit Recording(std::string n) : name_(std::move(n)) {}
    void play(reel::Clip& main) override {
        journal->push_back("play " + name_ + " on frame " + std::to_string(main.currentFrame()));
    }
    int singleTotalStep() const override { return 9; }
    void dispose() override { journal->push_back("dispose " + name_); }

private:
    std::string name_;
};

class Table : public StepFactory {
public:
    StepClass getClassNameByStep(int step) override {
        asked.push_back(step);
        std::string n = "S" + std::to_string(step);
        return {n, [n] { return std::make_unique<Recording>(n); }};
    }
    int stepTableSize() const override { return 5; }
    std::vector<int> asked;
};

class Controller : public Bus {
protected:
    void SetUp() override {
        journal = &seen;
        auto r = reel::LibraryLoader::loadText(lib, "main.json",
                                               R"({"symbols": {"Main": {"frames": 5}}})");
        ASSERT_TRUE(r.ok());
        main = lib.create("Main");
        controller.start(main, 15, "photo", table);
    }
    reel::Library lib;
    std::shared_ptr<reel::Clip> main;
    Table table;
    StepController controller;
};

TEST_F(Controller, NextGameWithAndWithoutIndex) {
    bus.send(Message::NEXT_GAME, 0);
    bus.send(Message::NEXT_GAME, 1);
    bus.send(Message::NEXT_GAME);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"play S0 on frame 1", "dispose S0", "play S1 on frame 2",
                                        "dispose S1", "play S2 on frame 3"}));
    bus.send(Message::NEXT_GAME, 0); // replay: home from anywhere
    EXPECT_EQ(controller.currentIndex(), 0);
    EXPECT_EQ(main->currentFrame(), 1);
}

TEST_F(Controller, SkipStepRedirectsTheFollowingMenuChangeOnly) {
    bus.send(Message::NEXT_GAME, 1);
    bus.send(Message::SKIP_STEP, 4);
    bus.send(Message::MENU_CHANGE);
    EXPECT_EQ(controller.currentIndex(), 4);
    bus.send(Message::NEXT_GAME, 1);
    bus.send(Message::MENU_CHANGE);
    EXPECT_EQ(controller.currentIndex(), 2);
}

// Each step asks the stage to get the next step's frame ready; the last step asks for none. A
// step that no step before got ready (the first, one jumped to) asks for its own frame first.
TEST_F(Controller, AsksTheStageToPrepareTheNextStepsFrame) {
    auto stage = std::make_shared<reel::Stage>();
    stage->addChild(main);
    auto frames = [&] {
        std::vector<int> out;
        for (const auto& p : stage->takePreparations()) {
            EXPECT_EQ(p.clip.lock(), main);
            out.push_back(p.frame);
        }
        return out;
    };
    bus.send(Message::NEXT_GAME, 1);
    EXPECT_EQ(frames(), (std::vector<int>{2, 3}));
    bus.send(Message::NEXT_GAME);
    EXPECT_EQ(frames(), (std::vector<int>{4}));
    bus.send(Message::NEXT_GAME, 4);
    EXPECT_EQ(frames(), (std::vector<int>{5}));
    bus.send(Message::NEXT_GAME, 0); // replay from the last step
    EXPECT_EQ(frames(), (std::vector<int>{1, 2}));
    stage->removeChildren();
}

TEST_F(Controller, PastTheTableComesRoundToHome) {
    bus.send(Message::NEXT_GAME, 4);
    bus.send(Message::MENU_CHANGE);
    EXPECT_EQ(controller.currentIndex(), 0);
    EXPECT_EQ(table.asked, (std::vector<int>{4, 0}));
}

TEST_F(Controller, ProgressCountsUpToTheStepsUnits) {
    bus.send(Message::NEXT_GAME, 1);
    for (int i = 0; i < 12; ++i) {
        bus.send(Message::PROGRESS_STEP, {}, i % 2 ? "add" : "");
    }
    EXPECT_EQ(controller.progress().done(), 9);
    EXPECT_DOUBLE_EQ(controller.progress().fraction(), 1);
    bus.send(Message::NEXT_GAME);
    EXPECT_EQ(controller.progress().done(), 0);
}

TEST(FrameHookTest, LastSlotFiresOnTheLastFrame) {
    reel::Library lib;
    ASSERT_TRUE(reel::LibraryLoader::loadText(
                    lib, "s.json", R"({"symbols": {"S": {"frames": 6, "labels": {"mid": 3}}}})")
                    .ok());
    auto stage = std::make_shared<reel::Stage>();
    auto clip = lib.create("S");
    stage->addChild(clip);
    std::vector<int> fired;
    FrameHook::hook(*clip, clip->totalFrames() - 1,
                    DeferredAction([&] { fired.push_back(clip->currentFrame()); }));
    FrameHook::hook(*clip, "mid", DeferredAction([&] { fired.push_back(-clip->currentFrame()); }));
    FrameHook::hook(*clip, "missing", DeferredAction([&] { fired.push_back(0); }));
    double now = 0;
    for (int i = 0; i < 7; ++i) {
        stage->tick(now += reel::Stage::kTickMs);
    }
    EXPECT_EQ(fired, (std::vector<int>{-3, 6}));
    stage->removeChildren();
}

TEST(DeferredActionTest, RunAndRelease) {
    int runs = 0;
    DeferredAction a([&] { ++runs; });
    a.run();
    a.release();
    a.run();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(a);
}

class FakeSound : public SoundPort {
public:
    bool soundOn() const override { return on; }
    void setSoundOn(bool v) override { on = v; }
    void playEffect(const std::string& n, int loops) override {
        log.push_back("play " + n + " " + std::to_string(loops));
    }
    void stopEffect(const std::string& n) override { log.push_back("stop " + n); }
    bool on = true;
    std::vector<std::string> log;
};

TEST(SoundSpanTest, PlaysBetweenItsLabels) {
    FakeSound sound;
    SoundPort::install(&sound);
    reel::Library lib;
    ASSERT_TRUE(
        reel::LibraryLoader::loadText(
            lib, "s.json",
            R"({"symbols": {"S": {"frames": 8, "labels": {"sound1_1": 2, "sound1_2": 5}}}})")
            .ok());
    auto clip = lib.create("S");
    SoundSpan::add(*clip, "Yeti", "sound1_1", "sound1_2");
    for (int f : {2, 3, 4, 5, 6, 2, 7}) {
        clip->gotoAndStop(f);
    }
    EXPECT_EQ(sound.log,
              (std::vector<std::string>{"play Yeti -1", "stop Yeti", "play Yeti -1", "stop Yeti"}));
    SoundPort::install(nullptr);
}

} // namespace
} // namespace framework

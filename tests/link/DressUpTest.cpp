#include "framework/GestureSource.h"
#include "link/ConfigData.h"
#include "link/DressUpStepConfigMC.h"
#include "link/GestureStage.h"
#include "link/LastSaveMC.h"
#include "link/SyUtils.h"
#include "reel/Image.h"
#include "steps/DataVo.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace {

std::string currentTest() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

int frameOf(const std::shared_ptr<reel::Clip>& host, const std::string& path) {
    auto o = links::SyUtils::getMcByPath(*host, path);
    return o && o->isClip() ? static_cast<reel::Clip&>(*o).currentFrame() : -1;
}

// Button centres of the fixture screen.
constexpr reel::Point kMenu1{70, 70}, kMenu2{70, 190}, kMenu3{70, 310}, kLeft{70, 650},
    kRight{350, 650}, kItemA{200, 70}, kItemB{320, 70}, kReset{950, 650}, kShow{1150, 650};

TEST(DressUp, CategoriesPagesChoicesResetAndShow) {
    GestureStage g(currentTest());
    auto host = g.place("GxDressHost");
    auto dress =
        std::static_pointer_cast<links::DressUpStepConfigMC>(host->childByName("config_4"));
    EXPECT_FALSE(host->isPlaying());
    EXPECT_EQ(g.log.count("m_game_dic.config4"), 1);
    // Entering resets every category to its initial choice, and the preview shows them.
    EXPECT_EQ(steps::DataVo::get("dress1_"), 1);
    EXPECT_EQ(steps::DataVo::get("dress3_"), 7);
    EXPECT_EQ(steps::DataVo::get("dress4_"), 4);
    EXPECT_EQ(frameOf(host, "showMC.mc_3"), 7);
    EXPECT_EQ(frameOf(host, "showMC.mc_4"), 4);
    EXPECT_EQ(frameOf(host, "showMC.mc_4_1"), 4);
    EXPECT_EQ(frameOf(host, "showMC.dress3_extra"), 7);

    g.tap(kItemB); // item_2 of category 1
    EXPECT_EQ(steps::DataVo::get("dress1_"), 2);
    EXPECT_EQ(frameOf(host, "showMC.mc_1"), 2);
    g.tap(kLeft); // page 1 back round to the last page
    EXPECT_EQ(dress->page(), 2);
    EXPECT_EQ(frameOf(host, "leftMC.innerMC"), 2);
    g.tap(kItemA); // item_3
    EXPECT_EQ(steps::DataVo::get("dress1_"), 3);

    g.tap(kMenu2); // category 2: its pages from page 1
    EXPECT_EQ(frameOf(host, "leftMC"), 2);
    EXPECT_EQ(dress->category(), 2);
    EXPECT_EQ(dress->page(), 1);
    EXPECT_EQ(frameOf(host, "leftMC.innerMC"), 1);
    g.tap(kItemA); // item_4, stored under category 2's key
    EXPECT_EQ(steps::DataVo::get("dress3_"), 4);
    EXPECT_EQ(frameOf(host, "showMC.mc_3"), 4);
    for (int page : {2, 3, 1}) {
        g.tap(kRight);
        EXPECT_EQ(frameOf(host, "leftMC.innerMC"), page);
    }

    g.tap(kShow); // the show and reset buttons join 200 ms after placement
    EXPECT_TRUE(g.messages().empty());
    g.tick(7);
    g.tap(kReset);
    EXPECT_EQ(steps::DataVo::get("dress1_"), 1);
    EXPECT_EQ(steps::DataVo::get("dress3_"), 7);
    EXPECT_EQ(frameOf(host, "showMC.mc_1"), 1);
    EXPECT_EQ(frameOf(host, "showMC.mc_3"), 7);
    g.tap(kShow); // at any time, decorated or not

    EXPECT_EQ(g.messages(), (std::vector<std::string>{"NEXT_GAME"}));
}

// What the screen asks for, step by step, and where its hint hand goes: an item of the current
// category (or the next page, once a visit) until the category has a pick, then a category
// without one, then show; a reset asks for the decorations again.
TEST(DressUp, AsksForAPickInEveryCategoryThenForShow) {
    using Kind = framework::Gesture::Kind;
    GestureStage g(currentTest());
    auto host = g.place("GxDressHost");
    auto dress =
        std::static_pointer_cast<links::DressUpStepConfigMC>(host->childByName("config_4"));
    auto hand = host->childByName("handsIndex1");
    g.tick(7);
    struct Step {
        Kind kind;
        std::vector<reel::Point> asked;
        reel::Point tap;
    } walk[] = {
        {Kind::Tap, {kItemA, kItemB, kRight}, kRight}, // category 1, two pages
        {Kind::Tap, {kItemA}, kMenu1}, // page 2: its one item; the child opens 1 again
        {Kind::Tap, {kItemA, kItemB, kRight}, kItemA}, // a new visit may turn the page
        {Kind::Choose, {kMenu2, kMenu3}, kMenu3},
        {Kind::Tap, {kItemA}, kMenu1}, // category 3 has one page; the child goes back to 1
        {Kind::Choose, {kMenu2, kMenu3}, kMenu2},
        {Kind::Tap, {kItemA, kRight}, kItemA},
        {Kind::Choose, {kMenu3}, kMenu3},
        {Kind::Tap, {kItemA}, kItemA},
        {Kind::Tap, {kShow}, kReset},
        {Kind::Tap, {kItemA}, kItemA}, // category 3 again, after the reset
    };
    for (std::size_t i = 0; i < std::size(walk); ++i) {
        SCOPED_TRACE(i);
        auto asked = dress->gesture();
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->kind, walk[i].kind);
        std::vector<reel::Point> offered = asked->points;
        for (const auto& other : asked->alternatives) {
            offered.push_back(other.points.front());
        }
        EXPECT_EQ(offered, walk[i].asked);
        EXPECT_EQ((reel::Point{hand->x(), hand->y()}), walk[i].asked.front());
        g.tap(walk[i].tap);
    }
    EXPECT_TRUE(g.messages().empty());
}

TEST(DressUp, MissingConfiguredClipsEndTheSetUpWithALogLine) {
    GestureStage g(currentTest());
    auto host = g.place("GxDressConf1Host"); // configuration 1 wants a fourth menu button
    EXPECT_EQ(g.log.count("menu item has error,the menu's name:menu_4"), 1);
    EXPECT_EQ(steps::DataVo::get("dress2_"), 9);
    EXPECT_FALSE(steps::DataVo::get("dress4_"));
    g.tap(kItemA); // the choices were never wired
    EXPECT_EQ(steps::DataVo::get("dress1_"), 7);
    host->removeChildren(); // leaving before the button lookup cancels it
    g.tick(10);
    EXPECT_EQ(g.log.count("the btn_reset is null"), 0);
}

TEST(FinishedPicture, ShowsTheStoredChoicesOfItsConfiguration) {
    struct Case {
        const char* host;
        std::vector<std::string> shown;
        int missing;
    } cases[] = {
        {"GxFinal2Host", {"mc_1", "mc_1_1", "mc_2", "mc_3", "mc_4", "mc_5", "mc_5_1"}, 0},
        {"GxFinal4Host", {"mc_1", "mc_2", "mc_3", "mc_4"}, 0}, // 4 is no picture: configuration 1
    };
    for (const auto& c : cases) {
        GestureStage g(currentTest());
        for (int i = 1; i <= 5; ++i) {
            steps::DataVo::set("dress" + std::to_string(i) + "_", i + 1);
        }
        auto host = g.place(c.host);
        for (const auto& name : c.shown) {
            EXPECT_GT(frameOf(host, "showMC." + name), 1) << c.host << " " << name;
        }
        if (std::string(c.host) == "GxFinal4Host") {
            EXPECT_EQ(frameOf(host, "showMC.mc_5"), 1);
        }
    }
    GestureStage g(currentTest());
    steps::DataVo::reset();
    g.place("GxFinal2Host");
    EXPECT_EQ(g.log.count("Show1MC,the item.param is not exist:"), 7);
}

TEST(FinalSave, TheSaveButtonSavesTheStageWithoutTheButtons) {
    GestureStage g(currentTest());
    auto host = g.place("GxSaveHost");
    auto save = std::static_pointer_cast<links::LastSaveMC>(host->childByName("save"));
    g.tap(kShow); // btn_save lies there; it listens only 200 ms after placement
    EXPECT_FALSE(save->saving());
    g.tick(7);
    g.tap(kShow);
    EXPECT_TRUE(save->saving());
    for (int i = 0; i < 400 && save->saving(); ++i) {
        g.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(save->saving());
    EXPECT_TRUE(host->childByName("btn_save")->visible());
    std::ifstream in(g.dir / "pictures" / "traceImg.jpg", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto picture = reel::Image::decode(bytes.str());
    ASSERT_TRUE(picture) << g.log.all();
    EXPECT_EQ(picture->width(), 1280);
    auto near = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16}) {
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                         static_cast<int>((b >> shift) & 0xFF)) > 6) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(near(picture->color(1150, 650), 0xBFE6F7)); // the sky where the button was
    EXPECT_TRUE(near(picture->color(70, 70), 0xBFE6F7));
    EXPECT_TRUE(near(picture->color(640, 400), 0xF47C8A)); // the cake
}

} // namespace

namespace {

TEST(DressUpConfigurations, EachDocumentReadsWhole) {
    struct Case {
        int config;
        std::vector<int> inits;
        int previewItems, pictureItems;
    } cases[] = {
        {1, {7, 9, 7, 4}, 5, 5}, {2, {1, 7, 9, 7, 4}, 7, 7}, {3, {1, 7, 7, 4}, 5, 5},
        {4, {1, 7, 4}, 4, 4},    {9, {7, 9, 7, 4}, 5, 5}, // any other number: configuration 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        LogCapture log;
        auto tree = links::SyUtils::ReadFromXML(links::ConfigData::byNumber(c.config));
        EXPECT_TRUE(log.lines().empty()) << log.all();
        ASSERT_EQ(tree.list("dressup").size(), 1u);
        const auto& dressup = tree.list("dressup").front();
        const auto& menu = dressup.list("menu").front();
        EXPECT_EQ(menu.value("path")->text(), "leftMC");
        std::vector<int> inits;
        int idx = 1;
        for (const auto& item : menu.list("item")) {
            inits.push_back(item.value("init")->toInt());
            EXPECT_EQ(item.value("idx")->toInt(), idx);
            EXPECT_EQ(item.value("name")->text(), "menu_" + std::to_string(idx++));
        }
        EXPECT_EQ(inits, c.inits);
        for (const char* part : {"btn_left", "btn_right", "cmenu", "cmenu_choose"}) {
            EXPECT_EQ(dressup.list(part).size(), 1u) << part;
        }
        EXPECT_EQ(static_cast<int>(dressup.list("show").front().list("item").size()),
                  c.previewItems);
        EXPECT_EQ(static_cast<int>(tree.list("show").front().list("item").size()), c.pictureItems);
    }
}

} // namespace

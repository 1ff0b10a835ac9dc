/*
 * These tests operate the language selector built from the shipped clip library and check that a
 * choice reaches the stored record, the registered fields and the selector's own picture. Pointer
 * events go in at stage positions and a clock moved by hand lets the stage catch up. The last test
 * pairs the game's service with LocTESSARO on the same record, where a choice made in one is seen
 * by the other once it loads again.
 */
#include "localization/LocTESSARO.h"
#include "localization/LocalizationGAMETITLE.h"
#include "localization/McComboBox.h"
#include "platform/AssetFolder.h"
#include "platform/DirRecordStore.h"
#include "platform/TempDir.h"
#include "reel/Clip.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/Stage.h"
#include "reel/TextField.h"
#include "reel/TextFit.h"
#include "support/LogCapture.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>

namespace localization {
namespace {

class SelectorTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a loaded
    // library.
    void SetUp() override {
        auto r = reel::LibraryLoader::loadDirectory(library, sourceDir() + "/assets/library",
                                                    sourceDir() + "/assets/art");
        ASSERT_TRUE(r.ok());
    }
    // The stage is a member and still holds the clips and fields after the test's locals, the
    // service among them, are gone. Emptying it lets go of them before the members are destroyed.
    void TearDown() override { stage->removeChildren(); }
    Localization::Platform device(const std::string& language) {
        Localization::Platform p;
        p.records = &records;
        p.deviceLanguage = language;
        p.readFile = [this](const std::string& name) { return assets.read(name); };
        return p;
    }
    // The clock is kept between calls, so time runs on through a whole test. Each step is one
    // stage tick long.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            now += reel::Stage::kTickMs;
            stage->tick(now);
        }
    }
    // The bounds are taken with no reference object and fed straight to the pointer calls as stage
    // positions. A position local to a clip would miss, since the screen below is moved to 100,
    // 700.
    static reel::Point middleOf(const reel::DisplayObject& o) {
        auto b = o.bounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    std::shared_ptr<reel::TextField> nameField(McComboBox& combo) {
        return combo.art()->childAs<reel::TextField>("txt");
    }

    TempDir dir;
    platform::DirRecordStore records{dir.path()};
    platform::AssetFolder assets{sourceDir() + "/assets/lang"};
    reel::Library library;
    std::shared_ptr<reel::Stage> stage = std::make_shared<reel::Stage>();
    double now = 0;
    LogCapture log;
};

TEST_F(SelectorTest, EveryLanguageHasARowInTheGridWithItsFlag) {
    LocalizationGAMETITLE loc(device("en"));
    auto combo = loc.mcComboBox();
    ASSERT_TRUE(combo);
    // The selector has no parent in this test, so the library is handed to it directly; its art
    // cannot be made without one.
    combo->setLibrary(&library);
    ASSERT_TRUE(combo->art());
    const auto& rows = combo->rows();
    ASSERT_EQ(rows.size(), 27u);
    double w = rows[0]->width();
    EXPECT_GT(w, 50);
    // Two columns, left-aligned, opening upwards.
    EXPECT_DOUBLE_EQ(rows[0]->x(), 0);
    EXPECT_DOUBLE_EQ(rows[0]->y(), -26);
    EXPECT_DOUBLE_EQ(rows[1]->x(), w);
    EXPECT_DOUBLE_EQ(rows[1]->y(), -26);
    EXPECT_DOUBLE_EQ(rows[26]->x(), 0);
    // Index 26 is even and so falls in the left column, 26 / 2 = 13 steps above the first pair:
    // -26 - 13 * 23 = -325.
    EXPECT_DOUBLE_EQ(rows[26]->y(), -26 - 13 * 23);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows and languages share their order, so one index serves both. The later tests rely on
        // this when they take German at 10.
        const auto& lang = loc.languages()[i];
        auto flag = rows[i]->childAs<reel::Clip>("flag");
        ASSERT_TRUE(flag);
        EXPECT_EQ(flag->currentFrameLabel(), lang->iconLabel);
        auto txt = rows[i]->childAs<reel::TextField>("txt");
        EXPECT_EQ(txt->text(), lang->longName);
        EXPECT_EQ(reel::TextFit::missingGlyphs(*txt), 0) << lang->longName;
    }
    EXPECT_EQ(log.count("flag picture missing"), 0);
    // The chosen language in capitals.
    EXPECT_EQ(nameField(*combo)->text(), "ENGLISH");
}

TEST_F(SelectorTest, OpensOnTheTouchAndAChosenRowRewritesEveryField) {
    LocalizationGAMETITLE loc(device("en"));
    auto screen = library.create("LanguageSelectorSlot"); // a library clip to sit in
    ASSERT_TRUE(screen);
    screen->setPosition(100, 700);
    stage->addChild(screen);
    auto combo = loc.mcComboBox();
    screen->addChild(combo);
    ASSERT_TRUE(combo->art()) << "made from the library of the clip it was placed in";
    auto label = std::make_shared<reel::TextField>();
    label->setBox({0, 0, 300, 60});
    stage->addChild(label);
    loc.lcTxt(label, LocalizationGAMETITLE::IDS_TR_PLAY, 1, Localization::CASE_UP);
    EXPECT_EQ(label->text(), "PLAY");

    EXPECT_FALSE(combo->popUp()->visible());
    EXPECT_EQ(combo->popUp()->numChildren(), 0u)
        << "the rows, every script's font with them, wait for the first opening";
    stage->pointerDown(middleOf(*combo->art()));
    stage->pointerUp(middleOf(*combo->art()));
    EXPECT_TRUE(combo->popUpWanted());
    EXPECT_EQ(combo->popUp()->numChildren(), 27u);
    // The press sets the wish to open at once, but the pop-up is expected to be fully shown after
    // the stage has ticked.
    tick(2);
    EXPECT_TRUE(combo->popUp()->visible());
    EXPECT_DOUBLE_EQ(combo->popUp()->alpha(), 1);
    EXPECT_EQ(combo->art()->currentFrame(), 2);

    auto de = combo->rows()[10];
    // Stops here if the order of languages has changed, as the German texts expected below would
    // then mislead.
    ASSERT_EQ(de->name(), "lang_de");
    auto at = middleOf(*de->childByName("msk"));
    stage->pointerMove(at);
    EXPECT_EQ(de->currentFrame(), 2) << "highlighted under the pointer";
    stage->pointerDown(at);
    stage->pointerUp(at);
    EXPECT_EQ(loc.langNow()->iconLabel, "de");
    EXPECT_EQ(records.record(Localization::kRecord).valueOr<std::string>("loc", ""), "DE");
    EXPECT_EQ(label->text(), "SPIELEN");
    EXPECT_EQ(nameField(*combo)->text(), "DEUTSCH");
    EXPECT_EQ(combo->art()->childAs<reel::Clip>("flag")->currentFrameLabel(), "de");
    EXPECT_FALSE(combo->popUp()->visible());
    // The pop-up is hidden at once by the choice, while the art goes back to its first frame on
    // the next tick.
    tick(1);
    EXPECT_EQ(combo->art()->currentFrame(), 1);

    // Turkish capitals in the selector's name.
    combo->choose(16);
    EXPECT_EQ(nameField(*combo)->text(), "TÜRKÇE");
}

TEST_F(SelectorTest, PromotionTextsFollowTheGamesChoice) {
    LocalizationGAMETITLE game(device("en"));
    LocTESSARO promo(device("en"));
    auto title = std::make_shared<reel::TextField>();
    title->setBox({0, 0, 400, 50});
    promo.locText(title, LocTESSARO::IDS_TR_MORE_GAMES, 1, true, Localization::CASE_UP);
    EXPECT_EQ(log.count("[LocalizationPub v1.73]"), 1);
    EXPECT_FALSE(promo.mcComboBox());

    auto de = game.languages()[10];
    // This rewrites the game's fields and the shared record. The promotion service holds its own
    // current language, so its title stays as it was until it reads the record again below.
    game.changeLang(de);
    EXPECT_NE(title->text(), "MEHR SPIELE") << "not before the wall opens again";
    promo.loadCookiesOrUseOSlangOrSetDefault();
    EXPECT_EQ(promo.langNow()->iconLabel, "de");
    EXPECT_EQ(title->text(), promo.caseText(LocTESSARO::IDS_TR_MORE_GAMES, Localization::CASE_UP));
    EXPECT_NE(title->text(), "MORE GAMES");

    // Fields taken off the area list are no longer refitted; an unknown one is ignored.
    auto banner = std::make_shared<reel::TextField>();
    banner->setBox({0, 0, 200, 30});
    promo.writeInArea(banner, "FROSTY CHEF", 1, 15);
    EXPECT_EQ(promo.areaFieldCount(), 1u);
    promo.removeTextFieldFromRedrawList(*banner);
    // The title was written by locText and is not on the area list, so this call changes nothing.
    // It remains a registered text field, which is why textFieldCount is still 1 below.
    promo.removeTextFieldFromRedrawList(*title);
    EXPECT_EQ(promo.areaFieldCount(), 0u);
    EXPECT_EQ(promo.textFieldCount(), 1u);
}

} // namespace
} // namespace localization

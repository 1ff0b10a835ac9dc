/*
 * These tests run LocalizationGAMETITLE on the shipped files in assets/lang, with records in a
 * temporary folder and a device language picked for each case. The service settles its language
 * while it is constructed, so a test writes the stored code or a replaced file first and builds
 * the service afterwards. Reads go through the fixture's replacement map before they reach the
 * assets. The tests then follow a language change into the record, the registered text fields and
 * their sizes.
 */
#include "localization/CaseMapping.h"
#include "localization/GameTextKeys.h"
#include "localization/LanguageFiles.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/AssetFolder.h"
#include "platform/DirRecordStore.h"
#include "platform/TempDir.h"
#include "reel/Container.h"
#include "reel/TextField.h"
#include "reel/TextFit.h"
#include "support/LogCapture.h"
#include "support/SourceDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace localization {
namespace {

// A device with the shipped language files, its own records and a language; files can be
// replaced or removed to play a broken install.
class LocalizationTest : public ::testing::Test {
protected:
    // The returned platform points at this fixture's records and its reader captures the fixture,
    // so a service built on it must not outlive the test. The services here are locals of the test
    // body and end before the fixture does.
    Localization::Platform device(const std::string& language) {
        Localization::Platform p;
        p.records = &records;
        p.deviceLanguage = language;
        p.readFile = [this](const std::string& name) -> std::optional<std::string> {
            // Two kinds of absence meet here: no entry means the shipped file is read, while an
            // entry holding nullopt is handed back as it is and plays a removed file.
            if (auto it = replaced.find(name); it != replaced.end()) {
                return it->second;
            }
            return assets.read(name);
        };
        return p;
    }
    // The default y matters to the centring check: a field 40 high at y 100 has its middle at 100
    // + 40 / 2 = 120.
    std::shared_ptr<reel::TextField> field(double w, double h, double size, double y = 100) {
        auto tf = std::make_shared<reel::TextField>();
        tf->setBox({0, 0, w, h});
        reel::TextFormat f;
        f.size = size;
        tf->setDefaultFormat(f);
        tf->setY(y);
        return tf;
    }
    std::string stored() {
        return records.record(Localization::kRecord)
            .valueOr<std::string>(Localization::kProperty, "");
    }

    // Must be declared before the records. Members are constructed in this order and destroyed in
    // reverse, so the folder exists before the store takes its path and outlasts it at the end.
    TempDir dir;
    platform::DirRecordStore records{dir.path()};
    platform::AssetFolder assets{sourceDir() + "/assets/lang"};
    // Keyed by the file name the service asks for. The value is the whole content to give back, or
    // nullopt for a file that is gone.
    std::map<std::string, std::optional<std::string>> replaced;
    LogCapture log;
};

TEST_F(LocalizationTest, ChoosesTheStoredLanguageElseTheDevicesElseTheFirstRow) {
    struct Case {
        const char* stored; // nullptr: none
        const char* device;
        const char* row;    // iconLabel
        const char* logged; // a log line part, or nullptr
    };
    // The last two rows differ on purpose. An empty stored code counts as nothing stored, so the
    // device's "de" is taken; the unknown "XX" does not fall back to "de" but ends at the first
    // row, en_us.
    const Case cases[] = {
        {nullptr, "en", "en_uk", nullptr}, // the later of the two EN rows
        {nullptr, "pt-BR", "pt", nullptr},
        {nullptr, "zh_TW", "zh", nullptr},
        {nullptr, "el", "en_us", nullptr}, // no row: the first
        {nullptr, "e", "en_us", nullptr},
        {nullptr, "", "en_us", nullptr},
        {nullptr, "tr", "tr", nullptr},
        {"AR", "de", "ar", nullptr}, // Arabic, the later of the two AR rows
        {"MX", "en", "es_mx", nullptr},
        {"", "de", "de", nullptr},
        {"XX", "de", "en_us", "stored language unknown: XX"}, // a stored code decides alone
    };
    for (const auto& c : cases) {
        auto& record = records.record(Localization::kRecord);
        // The cases share one record and each construction writes its choice there. Without this,
        // the code stored by the first case would decide the second.
        record.clear();
        if (c.stored != nullptr) {
            record.set(Localization::kProperty, c.stored);
        }
        // Emptied before the service is built, so the count of 1 below covers this case's
        // construction alone.
        log.clear();
        LocalizationGAMETITLE loc(device(c.device));
        ASSERT_TRUE(loc.langNow()) << c.device;
        EXPECT_EQ(loc.langNow()->iconLabel, c.row)
            << (c.stored ? c.stored : "-") << " " << c.device;
        EXPECT_EQ(stored(), loc.langNow()->shortCode) << "the choice is stored at once";
        if (c.logged != nullptr) {
            EXPECT_EQ(log.count(c.logged), 1) << log.all();
        }
    }
    // After the first start the device's language no longer matters.
    records.record(Localization::kRecord).clear();
    { LocalizationGAMETITLE first(device("de")); }
    // The service in the block above wrote German to the record while it was constructed, so this
    // one finds a stored code and "fr" is not consulted.
    LocalizationGAMETITLE later(device("fr"));
    EXPECT_EQ(later.langNow()->iconLabel, "de");
}

TEST_F(LocalizationTest, ADamagedRecordFallsBackToTheDeviceLanguage) {
    // The property exists but holds a number where a code is expected. It is logged once and then
    // treated as if nothing were stored, which leaves the device's "it" to decide.
    records.record(Localization::kRecord).set(Localization::kProperty, 42);
    LocalizationGAMETITLE loc(device("it"));
    EXPECT_EQ(loc.langNow()->iconLabel, "it");
    EXPECT_EQ(log.count("stored language is not a code"), 1);

    // A record file that does not parse: the store logs it and starts empty.
    std::filesystem::create_directories(dir.path() / "records");
    // The text breaks off inside a string, so it is not valid JSON. The stream is a temporary that
    // closes at the end of this statement, which puts the bytes on disk before the store below is
    // made.
    std::ofstream(dir.path() / "records" / "localization.json") << "{\"loc\": \"D";
    // A new store is used because the fixture's own still has the number set above in its record.
    platform::DirRecordStore fresh(dir.path());
    auto p = device("ja");
    p.records = &fresh;
    LocalizationGAMETITLE again(p);
    EXPECT_EQ(again.langNow()->iconLabel, "ja");
}

TEST_F(LocalizationTest, CaseModesFollowTheLanguagesRules) {
    struct Case {
        const char* text;
        const char* language;
        const char* mode;
        const char* expected;
    };
    // Some results are not letter for letter: "straße" grows by one letter in capitals, and the
    // last sigma of "ΟΔΟΣ" takes its word-end form. A leading blank is passed over to reach the
    // first letter. With every word raised, a blank starts a new word but a line break does not,
    // hence "One\ntwo".
    const Case cases[] = {
        {"istanbul ılık", "tr", Localization::CASE_UP, "İSTANBUL ILIK"},
        {"İLERİ", "tr", Localization::CASE_LOW, "ileri"},
        {"straße", "de", Localization::CASE_UP, "STRASSE"},
        {"ΟΔΟΣ", "el", Localization::CASE_LOW, "οδος"},
        {"one two three", "en", Localization::CASE_UP_FIRST_ALL, "One Two Three"},
        {"one two three", "en", Localization::CASE_UP_FIRST, "One two three"},
        {" leading blank", "en", Localization::CASE_UP_FIRST, " Leading blank"},
        {"one\ntwo", "en", Localization::CASE_UP_FIRST_ALL, "One\ntwo"},
        {"içmek için", "tr", Localization::CASE_UP_FIRST_ALL, "İçmek İçin"},
        {"édith", "fr", Localization::CASE_UP_FIRST, "Édith"},
        {"Mixed", "en", Localization::CASE_NO, "Mixed"},
        {"Mixed", "en", "noSuchMode", "Mixed"},
    };
    for (const auto& c : cases) {
        std::string got;
        // A std::string, so that the comparisons below look at the characters. Comparing two plain
        // character pointers would compare their addresses.
        std::string mode = c.mode;
        if (mode == Localization::CASE_UP) {
            got = CaseMapping::upper(c.text, c.language);
        } else if (mode == Localization::CASE_LOW) {
            got = CaseMapping::lower(c.text, c.language);
        } else if (mode == Localization::CASE_UP_FIRST || mode == Localization::CASE_UP_FIRST_ALL) {
            got = CaseMapping::upperFirst(c.text, c.language,
                                          mode == Localization::CASE_UP_FIRST_ALL);
        } else {
            got = c.text;
        }
        EXPECT_EQ(got, c.expected) << c.text << " " << c.mode;
    }
    // The service applies the current language's rules: Turkish "İleri" in capitals.
    records.record(Localization::kRecord).set(Localization::kProperty, "TR");
    // The stored TR outranks the device's "en", so the small dotted i must become İ and not I.
    LocalizationGAMETITLE loc(device("en"));
    EXPECT_EQ(loc.applyCase("ileri", Localization::CASE_UP), "İLERİ");
    EXPECT_EQ(CaseMapping::languageOfCode("ARA"), "ar");
    EXPECT_EQ(CaseMapping::languageOfCode("BR"), "pt");
}

TEST_F(LocalizationTest, WritesFitsAndRewritesRegisteredFields) {
    records.record(Localization::kRecord).set(Localization::kProperty, "DE");
    LocalizationGAMETITLE loc(device("en"));
    auto next = field(200, 40, 30);
    loc.locText(next, LocalizationGAMETITLE::IDS_TR_NEXT, 1, true, Localization::CASE_UP);
    EXPECT_EQ(next->text(), "WEITER");
    EXPECT_FALSE(reel::TextFit::overflows(*next, 5));
    // Centred on where it stood: the field's middle was at 120.
    EXPECT_NEAR(next->y() + 2 + next->textHeight() / 2, 120, 1);

    // A second call with another key keeps the first key; a language change rewrites it.
    loc.locText(next, LocalizationGAMETITLE::IDS_TR_PLAY);
    EXPECT_EQ(next->text(), "WEITER");
    auto fr = std::find_if(loc.languages().begin(), loc.languages().end(),
                           [](const auto& l) { return l->iconLabel == "fr"; });
    // The field was registered with its key and its case mode, so the change looks the key up
    // again in French and still writes capitals.
    loc.changeLang(*fr);
    EXPECT_EQ(next->text(), "SUIVANT");
    EXPECT_EQ(stored(), "FR");

    // French is set one size smaller than it fits, Swedish two.
    auto wide = field(600, 80, 30);
    loc.writeInArea(wide, "Suivant", 1, 30);
    EXPECT_EQ(wide->defaultFormat().size, 29);
    auto sv = std::find_if(loc.languages().begin(), loc.languages().end(),
                           [](const auto& l) { return l->iconLabel == "sv"; });
    loc.changeLang(*sv);
    // The size is worked out from the 30 given at first: 30 - 2 = 28. Starting from the French
    // result would give 29 - 2 = 27 and shrink the text further with each change.
    EXPECT_EQ(wide->defaultFormat().size, 28) << "refitted from its stored size";

    // A field that no longer exists is dropped.
    EXPECT_EQ(loc.textFieldCount(), 1u);
    // This lets go of the test's hold on the field. The count falls to 0 at the next redraw, so
    // the service must not keep a registered field alive.
    next.reset();
    loc.redrawTextFieldsText();
    EXPECT_EQ(loc.textFieldCount(), 0u);

    // A key without text, and a field whose words need two lines.
    auto missing = field(400, 40, 20);
    loc.locText(missing, "IDS_TR_NO_SUCH_KEY");
    EXPECT_EQ(missing->text(), "!!!IDS_TR_NO_SUCH_KEY!!!");
    auto two = field(150, 80, 24);
    loc.writeInArea(two, "Tap here to resume", 2, 24);
    EXPECT_EQ(two->numLines(), 2);
    EXPECT_FALSE(reel::TextFit::overflows(*two, 5));
}

TEST_F(LocalizationTest, AFieldSqueezedOnTheStageIsMeasuredWider) {
    LocalizationGAMETITLE loc(device("en"));
    auto parent = std::make_shared<reel::Container>();
    auto tf = field(150, 60, 30);
    parent->addChild(tf);
    parent->setScaleX(0.75);
    loc.writeInArea(tf, "Continue", 1, 30);
    EXPECT_DOUBLE_EQ(loc.widthFactor(), 1.1);
    // The width is checked as it will be measured: text width times 1.1, plus the margin of 5, has
    // to stay within the box of 150. The extra 0.01 allows for rounding.
    EXPECT_LE(tf->textWidth() * 1.1 + 5, 150.01);
    parent->setScaleX(1);
    // The parent's new scale is picked up when the areas are redrawn, which brings the factor back
    // from 1.1 to 1.0.
    loc.redrawAreas();
    EXPECT_DOUBLE_EQ(loc.widthFactor(), 1.0);
}

TEST_F(LocalizationTest, ABrokenOrMissingLanguageFileShowsTheEnglishReserve) {
    // A file that is present but has no key line, which is a different fault from the missing one
    // below. Both must be in place before the service is constructed.
    replaced[LanguageFiles::gameFile("DE")] = std::string("\xEF\xBB\xBFnothing to read here\r\n");
    replaced[LanguageFiles::gameFile("IT")] = std::nullopt;
    records.record(Localization::kRecord).set(Localization::kProperty, "DE");
    LocalizationGAMETITLE loc(device("en"));
    EXPECT_EQ(loc.caseText(LocalizationGAMETITLE::IDS_TR_PLAY, Localization::CASE_NO), "Play");
    EXPECT_EQ(log.count("no texts in the language file of DE"), 1) << log.all();
    // This is expected while German is still the current language, so the missing Italian file is
    // reported before anyone switches to it.
    EXPECT_EQ(log.count("language file missing: LocalizationGAMETITLE_IT"), 1);
    auto it = std::find_if(loc.languages().begin(), loc.languages().end(),
                           [](const auto& l) { return l->iconLabel == "it"; });
    loc.changeLang(*it);
    EXPECT_EQ(loc.caseText(LocalizationGAMETITLE::IDS_TR_NEXT, Localization::CASE_NO), "Next");
}

TEST_F(LocalizationTest, NoShippedKeyShowsTheMissingMarkInAnyLanguage) {
    LocalizationGAMETITLE loc(device("en"));
    auto keys = GameTextKeys::serviceKeys();
    // Pins the length of the list, so that a key added or lost by accident shows up here.
    ASSERT_EQ(keys.size(), 159u);
    for (const auto& lang : loc.languages()) {
        loc.changeLang(lang);
        for (const auto& key : keys) {
            if (key == LocalizationGAMETITLE::IDS_TR_GAMENAME ||
                key == LocalizationGAMETITLE::IDS_TR_BONUS) {
                continue; // no file defines them
            }
            EXPECT_FALSE(loc.caseText(key, Localization::CASE_UP).starts_with("!!!"))
                << lang->fileCode << " " << key;
        }
    }
}

} // namespace
} // namespace localization

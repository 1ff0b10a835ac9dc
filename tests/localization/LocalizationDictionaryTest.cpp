/*
 * Pins down how the bytes of a translation file become a table of texts, and how that table is
 * queried and checked. decodeFileBytes yields valid UTF-8, parseAndFillDic fills the table from
 * KEY=text lines, getTxt looks a key up and can fall back to a second table set with
 * reserveDictionary, and checkForError compares the table with a list of keys. Problems show up as
 * log lines, so many tests capture the log and compare the whole list, where order and repetition
 * count as much as wording.
 */
#include "localization/LocalizationDictionary.h"

#include "platform/Log.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using localization::LocalizationDictionary;

namespace {

const std::string kErr(LocalizationDictionary::errMsg);
// Starts with a slash and is therefore ignored. Placed last, it lets the key lines before it keep
// their line ends, so none of them loses a real character.
const std::string kEnd = "// end of document DO NOT REMOVE THAT LINE";

// An expected nullopt means the key must not be defined, which differs from a key defined with an
// empty text.
struct ParseCase {
    const char* name;
    std::string file;
    std::string key;
    std::optional<std::string> expected;
};

// A key line loses its last character, normally the CR before the LF; without a line end that
// character belongs to the text, so play becomes pla. Length is counted in characters, CR
// included, and a line needs five: a=b with its CR has four and is ignored, ab=c with its CR has
// five and is kept. The é=ü line takes six bytes but is still four characters.
TEST(LocalizationDictionaryParse, LineRules) {
    const std::vector<ParseCase> cases = {
        {"value whole before end marker", "IDS_TR_PLAY=play\r\n" + kEnd, "IDS_TR_PLAY", "play"},
        {"last key line without line end loses a real character", "IDS_TR_PLAY=play", "IDS_TR_PLAY",
         "pla"},
        {"last character dropped whole, not one byte of it", "IDS_TR_NO=ні", "IDS_TR_NO", "н"},
        {"backslash becomes a line break", "IDS_TR_SURE=are you\\sure?\r\n" + kEnd, "IDS_TR_SURE",
         "are you\nsure?"},
        {"4 characters with CR ignored", "a=b\r\n" + kEnd, "a", std::nullopt},
        {"5 characters with CR define the key", "ab=c\r\n" + kEnd, "ab", "c"},
        {"4 characters counted as characters, not bytes", "é=ü\r\n" + kEnd, "é", std::nullopt},
        {"leading blank ignored", " IDS_TR_PLAY=play\r\n" + kEnd, "IDS_TR_PLAY", std::nullopt},
        {"leading slash ignored", "/IDS_TR_PLAY=play\r\n" + kEnd, "/IDS_TR_PLAY", std::nullopt},
        {"blank inside a key is part of it", "IDS_TR_COOKING GAMES=cooking\r\n" + kEnd,
         "IDS_TR_COOKING GAMES", "cooking"},
        {"only the first = separates", "IDS_TR_SUM=1+1=2\r\n" + kEnd, "IDS_TR_SUM", "1+1=2"},
        {"later duplicate wins", "IDS_TR_NEW=first\r\nIDS_TR_NEW=second\r\n" + kEnd, "IDS_TR_NEW",
         "second"},
        {"blanks around a value kept", "IDS_TR_GAP=  spaced  \r\n" + kEnd, "IDS_TR_GAP",
         "  spaced  "},
        {"non-breaking space taken literally", "IDS_TR_NB=a\u00A0!\r\n" + kEnd, "IDS_TR_NB",
         "a\u00A0!"},
        {"keys are case-sensitive", "IDS_TR_PLAY=play\r\n" + kEnd, "ids_tr_play", std::nullopt},
        {"empty value defined as empty", "IDS_TR_EMPTY=\r\n" + kEnd, "IDS_TR_EMPTY", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        LocalizationDictionary dic;
        dic.parseAndFillDic(c.file);
        // Reads the table directly, since getTxt would treat an empty text as absent and log it.
        const auto found = dic.texts().find(c.key);
        const std::optional<std::string> actual =
            found == dic.texts().end() ? std::nullopt : std::optional(found->second);
        EXPECT_EQ(actual, c.expected);
    }
}

TEST(LocalizationDictionaryParse, DiagnosticsForBadLines) {
    LogCapture log;
    LocalizationDictionary dic;
    dic.parseAndFillDic("// comment\r\n\r\nno sign here\r\nIDS_TR_A=a\r\nIDS_TR_B=bee\n" + kEnd);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{kErr + "sign '=' not exist in line:3",
                                                     kErr + "no CR LF at the end of line:5"}));
    EXPECT_EQ(dic.texts().size(), 2U);
    EXPECT_EQ(dic.texts().at("IDS_TR_B"), "be");
}

// A second parse starts from an empty table, so IDS_TR_NEXT disappears instead of being merged.
TEST(LocalizationDictionaryParse, SecondFileReplacesFirst) {
    LocalizationDictionary dic;
    dic.parseAndFillDic("IDS_TR_PLAY=play\r\nIDS_TR_NEXT=next\r\n" + kEnd);
    dic.parseAndFillDic("IDS_TR_PLAY=spielen\r\n" + kEnd);
    EXPECT_EQ(dic.texts(), (std::map<std::string, std::string>{{"IDS_TR_PLAY", "spielen"}}));
}

// The byte strings below are split into adjacent literals because a hex escape takes as many hex
// digits as follow: \x82 directly before c would be read as one longer escape.
TEST(LocalizationDictionaryDecode, ByteOrderMarkAndMalformedBytes) {
    LogCapture log;
    const std::string text =
        LocalizationDictionary::decodeFileBytes("\xEF\xBB\xBFIDS_TR_PLAY=play\r\n" + kEnd);
    // A mark left in place would become part of the first key, and the lookup below would miss it.
    EXPECT_TRUE(text.starts_with("IDS_TR_PLAY="));
    LocalizationDictionary dic;
    dic.parseAndFillDic(text);
    EXPECT_EQ(dic.getTxt("IDS_TR_PLAY"), "play");
    EXPECT_TRUE(log.lines().empty());

    // A stray byte, a truncated sequence and an encoded surrogate each become U+FFFD.
    EXPECT_EQ(LocalizationDictionary::decodeFileBytes("a\xFF"
                                                      "b\xE2\x82"
                                                      "c\xED\xA0\x80"),
              "a\uFFFDb\uFFFD\uFFFDc\uFFFD\uFFFD\uFFFD");
    // Replacement works byte by byte: one stray byte, two of the truncated sequence and three of
    // the surrogate make 6, reported together in a single line.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{kErr + "malformed UTF-8 replaced, bytes: 6"}));
    // A mark in the middle of the text is content, not a byte-order mark.
    EXPECT_EQ(LocalizationDictionary::decodeFileBytes("x\xEF\xBB\xBF"), "x\uFEFF");
}

TEST(LocalizationDictionaryLookup, ReserveAndDiagnostics) {
    LocalizationDictionary dic;
    dic.parseAndFillDic("IDS_TR_PLAY=jouer\r\nIDS_TR_EMPTY=\r\n" + kEnd);
    {
        LogCapture log;
        EXPECT_EQ(dic.getTxt("IDS_TR_PLAY"), "jouer");
        // With no reserve set, an empty text is logged as absent but still returned as empty; an
        // unknown key gives nullopt.
        EXPECT_EQ(dic.getTxt("IDS_TR_EMPTY"), "");
        EXPECT_EQ(dic.getTxt("IDS_TR_NONE"), std::nullopt);
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string>{kErr + "::getTxt text is absent: IDS_TR_EMPTY",
                                            kErr + "::getTxt text is absent: IDS_TR_NONE"}));
    }
    dic.reserveDictionary("IDS_TR_PLAY=play\r\nIDS_TR_EMPTY=empty\r\nIDS_TR_NEXT=next\r\n" + kEnd);
    LogCapture log;
    EXPECT_EQ(dic.getTxt("IDS_TR_PLAY"), "jouer");
    EXPECT_EQ(dic.getTxt("IDS_TR_EMPTY"), "empty");
    EXPECT_EQ(dic.getTxt("IDS_TR_NEXT"), "next");
    EXPECT_EQ(dic.getTxt("IDS_TR_NONE"), std::nullopt);
    // IDS_TR_NONE is logged twice because the reserve is asked after the main table and logs its
    // own miss. The two keys before it are found in the reserve and so appear once.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{kErr + "::getTxt text is absent: IDS_TR_EMPTY",
                                        kErr + "::getTxt text is absent: IDS_TR_NEXT",
                                        kErr + "::getTxt text is absent: IDS_TR_NONE",
                                        kErr + "::getTxt text is absent: IDS_TR_NONE"}));
    // Setting the reserve again refills it rather than keeping the old texts.
    dic.reserveDictionary("IDS_TR_NEXT=onward\r\n" + kEnd);
    EXPECT_EQ(dic.getTxt("IDS_TR_NEXT"), "onward");
    // The main table still holds an empty text for this key, but once a reserve is set its answer
    // is the one returned, and the new reserve lacks the key.
    EXPECT_EQ(dic.getTxt("IDS_TR_EMPTY"), std::nullopt);
}

TEST(LocalizationDictionaryCheck, ThreePassesInOrder) {
    LocalizationDictionary dic;
    dic.parseAndFillDic("IDS_TR_A=a text\r\nIDS_TR_B=\r\nIDS_TR_Z=z text\r\nIDS_TR_Y=y text\r\n" +
                        kEnd);
    LogCapture log;
    // Three IDS_TR_A give two duplicate lines, not one for each pair. The absent pass walks the
    // list from its end, hence C, C, B; it reports C for both occurrences and counts the empty
    // text of B as absent. Useless texts come in key order, so Y precedes Z although the file has
    // them the other way round.
    dic.checkForError({"IDS_TR_A", "IDS_TR_B", "IDS_TR_C", "IDS_TR_A", "IDS_TR_C", "IDS_TR_A"});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               kErr + "same constant value: IDS_TR_A IDS_TR_A",
                               kErr + "same constant value: IDS_TR_C IDS_TR_C",
                               kErr + "same constant value: IDS_TR_A IDS_TR_A",
                               kErr + "text absent for constant: IDS_TR_C",
                               kErr + "text absent for constant: IDS_TR_C",
                               kErr + "text absent for constant: IDS_TR_B",
                               kErr + "useless text: IDS_TR_Y",
                               kErr + "useless text: IDS_TR_Z",
                           }));
    // The check only reports: the table keeps its four entries, including the useless ones.
    EXPECT_EQ(dic.texts().size(), 4U);
}

TEST(LocalizationDictionaryCheck, CleanListReportsNothing) {
    LocalizationDictionary dic;
    dic.parseAndFillDic("IDS_TR_A=a\r\nIDS_TR_B=b\r\n" + kEnd);
    LogCapture log;
    dic.checkForError({"IDS_TR_B", "IDS_TR_A"});
    // Both expected lines come from this call: against an empty list each text is useless. The
    // call before it logs nothing, as its list matches the table in a different order.
    dic.checkForError({});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{kErr + "useless text: IDS_TR_A",
                                                     kErr + "useless text: IDS_TR_B"}));
}

// Files written with "IDS_TR_COOKING GAMES" and "IDS_TR_NOT_NO" define those literal keys: the
// real keys fall back to the reserve, and the checker names both sides of the mistake.
TEST(LocalizationDictionaryCheck, MisspelledKeysFallBackToReserve) {
    LocalizationDictionary dic;
    dic.reserveDictionary("IDS_TR_COOKING_GAMES=cooking games\r\nIDS_TR_NOT_NOW=not now\r\n" +
                          kEnd);
    // Parsing replaces the main table but leaves the reserve alone, so the reserve may be set
    // before or after it.
    dic.parseAndFillDic("IDS_TR_COOKING GAMES=madlavningsspil\r\nIDS_TR_NOT_NO=ikke nu\r\n" + kEnd);
    LogCapture log;
    EXPECT_EQ(dic.getTxt("IDS_TR_COOKING_GAMES"), "cooking games");
    EXPECT_EQ(dic.getTxt("IDS_TR_NOT_NOW"), "not now");
    EXPECT_EQ(dic.getTxt("IDS_TR_COOKING GAMES"), "madlavningsspil");
    // The check looks at the main table alone: both constants are reported absent although the
    // reserve has just supplied their texts.
    dic.checkForError({"IDS_TR_COOKING_GAMES", "IDS_TR_NOT_NOW"});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               kErr + "::getTxt text is absent: IDS_TR_COOKING_GAMES",
                               kErr + "::getTxt text is absent: IDS_TR_NOT_NOW",
                               kErr + "text absent for constant: IDS_TR_NOT_NOW",
                               kErr + "text absent for constant: IDS_TR_COOKING_GAMES",
                               kErr + "useless text: IDS_TR_COOKING GAMES",
                               kErr + "useless text: IDS_TR_NOT_NO",
                           }));
}

} // namespace

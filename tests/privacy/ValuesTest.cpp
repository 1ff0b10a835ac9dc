/*
 * Checks how a store of named values converts each write by the prefix of the name, what reads
 * back for null and for names without a known prefix, and that the contents survive a trip through
 * JSON. Results are mostly compared in text form, so a whole number, a truth value and null are
 * all checked as strings. The last test covers the number parsing and printing of Value without a
 * store.
 */
#include "privacy/GlobalValues.h"

#include <cmath>
#include <gtest/gtest.h>

namespace privacy {
namespace {

TEST(GlobalValues, WritesConvertByThePrefixOfTheName) {
    struct Case {
        const char* name;
        Value in;
        const char* stored; // text form of what reads back
    };
    const Case cases[] = {
        {"int_age", 2.9, "2"},
        {"int_age", -2.9, "-2"},
        {"int_age", "12", "12"},
        {"int_age", "0x10", "16"},
        {"int_age", "twelve", "0"},
        {"int_age", "", "0"},
        {"int_age", true, "1"},
        {"int_age", false, "0"},
        {"int_age", 4294967298.0, "2"}, // a 32-bit whole number wraps
        {"int_age", "null", "null"},
        {"int_age", nullptr, "null"},
        {"num_rate", "1.5", "1.5"},
        {"num_rate", "abc", "NaN"},
        {"num_rate", true, "1"},
        {"str_country", 5, "5"},
        {"str_country", true, "true"},
        {"str_country", "GB", "GB"},
        {"str_country", "null", "null"},
        {"bol_seen", 0, "false"},
        {"bol_seen", std::nan(""), "false"},
        {"bol_seen", 3, "true"},
        {"bol_seen", "", "false"},
        {"bol_seen", "false", "true"}, // any non-empty text
        {"age", 7, "null"},            // no underscore: never stored
        {"foo_age", 7, "null"},        // no typed prefix
    };
    for (const auto& c : cases) {
        // A new store for each row: in a shared one, a refused or lost write could go unnoticed
        // behind the value an earlier row left under the same name.
        GlobalValues g;
        g.set(c.name, c.in);
        EXPECT_EQ(g.get(c.name).text(), c.stored) << c.name << " <- " << c.in.text();
    }
}

TEST(GlobalValues, NullAndUnsetReadTheSameAndOnlyTypedNamesAreKept) {
    GlobalValues g;
    EXPECT_TRUE(g.get("int_agree").isNull());
    EXPECT_TRUE(g.set("int_age", 9));
    // The text "null" counts as null, and set still returns true: the result tells whether the
    // name is a typed one, not whether a value is held.
    EXPECT_TRUE(g.set("int_age", "null"));
    EXPECT_TRUE(g.get("int_age").isNull());
    EXPECT_EQ(g.all().count("int_age"), 1u); // stored as null, so it is reported as null
    EXPECT_FALSE(g.set("age", 9));
    EXPECT_EQ(g.all().count("age"), 0u);
}

TEST(GlobalValues, RawNumbersAreConvertedOnReadingAndSurviveTheRecord) {
    GlobalValues g;
    g.setRaw("int_btn_consent", 0.75);
    // Reading cuts the fraction off and does not round: 0.75 gives 0, not 1.
    EXPECT_EQ(g.get("int_btn_consent").text(), "0");
    // JSON numbers cannot express NaN, so the record has to keep it apart from the null under
    // int_age; the two read back differently below.
    g.setRaw("num_x", std::nan(""));
    g.set("str_country", "DE");
    g.set("bol_seen", true);
    g.set("int_age", "null");
    GlobalValues back;
    back.loadJson(g.toJson());
    EXPECT_EQ(back.get("num_x").text(), "NaN");
    EXPECT_EQ(back.get("str_country").text(), "DE");
    EXPECT_EQ(back.get("bol_seen").text(), "true");
    EXPECT_TRUE(back.get("int_age").isNull());
    // get cannot tell a name stored as null from one that is unset, so the count shows that
    // int_age was carried over too.
    EXPECT_EQ(back.all().size(), g.all().size());
}

TEST(GlobalValues, ARecordEditedByHandLoadsWhatItCan) {
    GlobalValues g;
    g.loadJson(nlohmann::json::parse(R"({"int_age": [1], "int_iba": 1, "str_country": {}})"));
    EXPECT_EQ(g.get("int_iba").text(), "1");
    EXPECT_TRUE(g.get("int_age").isNull());
    // A record that is not an object leaves the store empty, so int_iba from the load before is
    // gone as well.
    g.loadJson(nlohmann::json::parse("[1, 2]"));
    EXPECT_TRUE(g.all().empty());
}

TEST(Value, NumbersFromTextAndTheirShortestForm) {
    EXPECT_EQ(Value::parseNumber(" 42 "), 42);
    EXPECT_EQ(Value::parseNumber(""), 0);
    EXPECT_EQ(Value::parseNumber("0xff"), 255);
    EXPECT_EQ(Value::parseNumber("-1.5e2"), -150);
    // strtod would accept "nan" and "inf", so the parser has to refuse them itself. Blanks around
    // a number are fine, as in " 42 ", but not inside one.
    for (const char* bad : {"nan", "inf", "1x", "--1", "0x", "#fff", "1 2"}) {
        EXPECT_TRUE(std::isnan(Value::parseNumber(bad))) << bad;
    }
    EXPECT_EQ(Value(0.1).text(), "0.1");
    EXPECT_EQ(Value(2.0).text(), "2");
    // Negative zero loses its sign, which printf would keep as "-0".
    EXPECT_EQ(Value(-0.0).text(), "0");
    EXPECT_EQ(Value(1e21).text(), "1e+21");
}

} // namespace
} // namespace privacy

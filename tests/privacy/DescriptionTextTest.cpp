/*
 * Feeds short description strings to the static splitters of DescriptionText and compares the
 * pieces with literal expectations. No fixture or controller takes part, so each case stands
 * alone. The expectations fix the exact blanks kept in each piece and what happens to input that
 * ends too early.
 */
#include "privacy/DescriptionText.h"

#include <gtest/gtest.h>

namespace privacy {
namespace {

using Pairs = DescriptionText::Pairs;

TEST(DescriptionText, ParameterListsPairNamesWithQuotedValues) {
    struct Case {
        const char* text;
        Pairs want;
    };
    const Case cases[] = {
        {"x:'10', y:'20'", {{"x", "10"}, {"y", "20"}}},
        {"x:'10' y:'a b,c'\ttext:'{ not an object }'",
         {{"x", "10"}, {"y", "a b,c"}, {"text", "{ not an object }"}}},
        {"btnMainConsent.scaleX:'0',onStart:'goto=game;'",
         {{"btnMainConsent.scaleX", "0"}, {"onStart", "goto=game;"}}},
        // a newline alone does not separate: it is part of the name
        {"x:'1'\ny:'2'", {{"x", "1"}, {"\ny", "2"}}},
        {"'lost' x:'1'", {{"x", "1"}}},  // a value with no name is dropped
        {"x:'1' y:'open", {{"x", "1"}}}, // a lone quote pairs nothing more
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DescriptionText::params(c.text), c.want) << c.text;
    }
}

TEST(DescriptionText, ObjectListsNestAndDropWhatNeverCloses) {
    EXPECT_EQ(DescriptionText::objects("a:{x:'1'} b:{c:{y:'2'}}"),
              (Pairs{{"a", "x:'1'"}, {"b", "c:{y:'2'}"}}));
    // One closing brace is missing, so b never closes and is dropped whole, complete inner c
    // included; a had already closed and is kept.
    EXPECT_EQ(DescriptionText::objects("a:{x:'1'} b:{c:{y:'2'}"), (Pairs{{"a", "x:'1'"}}));
    auto [top, group] = DescriptionText::splitGroup("x:'1' popup_group:{p:{}}");
    EXPECT_EQ(top, "x:'1' ");
    EXPECT_EQ(group, "popup_group:{p:{}}");
    EXPECT_EQ(DescriptionText::splitGroup("x:'1'").second, "");
}

TEST(DescriptionText, ScriptsSplitIntoCommands) {
    using V = std::vector<std::string>;
    struct Case {
        const char* script;
        V want;
    };
    // A blank after a plain command's semicolon opens the next command, while a bracket group
    // takes the one character after it. In the third case that blank goes with the if, and "c=3;"
    // starts without one.
    const Case cases[] = {
        {"int_iba=1", {}}, // no end: nothing runs
        {"a=1; b=2;", {"a=1;", " b=2;"}},
        {"if(x==1)[a=1; b=2;] c=3;", {"if(x==1)[a=1; b=2;] ", "c=3;"}},
        {"if(x)[if(y)[a=1;] ] b=2;", {"if(x)[if(y)[a=1;] ] ", "b=2;"}},
        {"a=1;;b=2;", {"a=1;", ";b=2;"}}, // the character after an end is never read
        {"if(x)[a=1;]", {}},              // a group needs one character after it
        {"[a=1", {}},
        {"a=1; [b", {"a=1;"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DescriptionText::commands(c.script), c.want) << c.script;
    }
}

TEST(DescriptionText, RunsAroundAnOperatorStopAtBlanksAndSemicolons) {
    std::string cmd = " int_age = 7 ;";
    auto eq = cmd.find('=');
    // Here eq is 9. The run before it passes over the blank at 8 and reaches back to index 1.
    EXPECT_EQ(DescriptionText::runBefore(cmd, eq), "int_age");
    EXPECT_EQ(DescriptionText::runAfter(cmd, eq + 1), "7");
    // Brackets are matched by depth, so the inner [y] stays.
    EXPECT_EQ(DescriptionText::firstGroup("if(a)[x[y]z] [w]"), "x[y]z");
    EXPECT_FALSE(DescriptionText::firstGroup("if(a)[x").has_value());
}

} // namespace
} // namespace privacy

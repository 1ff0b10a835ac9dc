/*
 * Checks how short texts turn into typed values, and how instance names and XML attributes supply
 * such texts. Tables pair an input with the result it must give, and a loop runs the rows through
 * FormatStringType or get_param_by_name. The later tests query the resulting Params and ConfigNode
 * objects, including what they answer for missing keys and broken XML.
 */
#include "link/StringUtil.h"
#include "link/SyUtils.h"

#include <gtest/gtest.h>

namespace links {
namespace {

struct TypingCase {
    const char* text;
    Value expected;
};

// A text becomes a number only if the whole of it fits a form: digits with an optional minus,
// digits on both sides of one point, or 0x followed by hex digits. Near misses such as 5., +5 and
// 1e5 stay text, and so does True, since true and false are matched in lower case. Whole numbers
// beyond 32 bits wrap: 2147483648 is 2^31 and comes out as -2^31.
TEST(ValueTyping, EachFormGetsItsType) {
    const TypingCase cases[] = {
        {"7", Value(7)},
        {"007", Value(7)},
        {"-12", Value(-12)},
        {"-0", Value(0)},
        {"2147483647", Value(2147483647)},
        {"2147483648", Value(static_cast<std::int32_t>(-2147483647 - 1))},
        {"4294967297", Value(1)},                       // 2^32 + 1 wraps to 1
        {"99999999999999999999999", Value(-159383553)}, // far out of range still wraps
        {"1.5", Value(1.5)},
        {"-0.25", Value(-0.25)},
        {".5", Value(".5")},
        {"5.", Value("5.")},
        {"1.2.3", Value("1.2.3")},
        {"0x1F", Value(31.0)},
        {"0XfF", Value(255.0)},
        {"0x", Value("0x")},
        {"0xZZ", Value("0xZZ")},
        {"true", Value(true)},
        {"false", Value(false)},
        {"True", Value("True")},
        {"FALSE", Value("FALSE")},
        {"", Value("")},
        {"+5", Value("+5")},
        {"-", Value("-")},
        {"Yeti", Value("Yeti")},
        {"1e5", Value("1e5")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtil::FormatStringType(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(ValueTyping, TextFormsTruthAndWholeNumbers) {
    EXPECT_EQ(Value(7).text(), "7");
    EXPECT_EQ(Value(1.5).text(), "1.5");
    EXPECT_EQ(Value(255.0).text(), "255");
    EXPECT_EQ(Value(true).text(), "true");
    EXPECT_EQ(Value(false).text(), "false");
    EXPECT_TRUE(Value(true).truthy());
    EXPECT_TRUE(Value(-3).truthy());
    EXPECT_TRUE(Value("x").truthy());
    EXPECT_FALSE(Value(0).truthy());
    EXPECT_FALSE(Value(0.0).truthy());
    EXPECT_FALSE(Value("").truthy());
    EXPECT_FALSE(Value(false).truthy());
    EXPECT_EQ(Value(2.9).toInt(), 2);
    // A double out of range is held at the largest int, unlike the digit text 4294967297, which
    // wraps to 1.
    EXPECT_EQ(Value(1e300).toInt(), 2147483647);
    EXPECT_EQ(Value("12").toInt(), 0); // a text is no number
    EXPECT_EQ(StringUtil::toUint("12"), 12u);
    EXPECT_EQ(StringUtil::toUint("1a"), 0u);
    EXPECT_EQ(StringUtil::toUint(""), 0u);
    EXPECT_EQ(StringUtil::toUint("4294967298"), 2u);
}

struct NameCase {
    const char* name;
    std::vector<std::pair<std::string, Value>> expected;
};

// A name is cut at double underscores; a piece gives its first field as key and its second as
// value, so tar_1_handsIndex keeps tar = 1 and drops the rest. A piece without an underscore gives
// no entry. Of three underscores the cut takes the first two, so _autoStop_true remains and yields
// an empty key with the value autoStop.
TEST(InstanceNames, PiecesKeysAndValues) {
    const NameCase cases[] = {
        {"", {}},
        {"instance12", {}},
        {"fix_1__sound_Yeti", {{"fix", 1}, {"sound", "Yeti"}}},
        {"vi_true__stop_true", {{"vi", true}, {"stop", true}}},
        {"next_false", {{"next", false}}},
        {"choose_par5__play_true", {{"choose", "par5"}, {"play", true}}},
        {"par_par3__play_true__tar_tar__abc_d",
         {{"par", "par3"}, {"play", true}, {"tar", "tar"}, {"abc", "d"}}},
        {"tar_1_handsIndex", {{"tar", 1}}},
        {"sound_freeze_99", {{"sound", "freeze"}}},
        {"hands_hands__drag_start___autoStop_true",
         {{"hands", "hands"}, {"drag", "start"}, {"", "autoStop"}}},
        {"die_", {{"die", ""}}},
        {"die_0", {{"die", 0}}},
        {"fix_1__fix_2", {{"fix", 2}}}, // the later piece wins
        {"a____b_1", {{"b", 1}}},       // four underscores leave an empty piece
        {"__", {}},
        {"_", {{"", ""}}},
        {"Fix_1__fix_2", {{"Fix", 1}, {"fix", 2}}}, // keys are case-sensitive
        {"x_4294967297", {{"x", 1}}},
    };
    for (const auto& c : cases) {
        Params p = SyUtils::get_param_by_name(c.name);
        // Equal sizes rule out extra keys, which the lookups below would not notice.
        EXPECT_EQ(p.size(), c.expected.size()) << c.name;
        for (const auto& [k, v] : c.expected) {
            const Value* got = p.find(k);
            // Ends the test on a missing key, because the next line dereferences the pointer.
            ASSERT_NE(got, nullptr) << c.name << " key '" << k << "'";
            EXPECT_EQ(*got, v) << c.name << " key '" << k << "'";
        }
    }
    EXPECT_FALSE(
        SyUtils::get_param_by_name("hands_hands__drag_start___autoStop_true").has("autoStop"));
}

TEST(InstanceNames, PresenceAndFallbacks) {
    // Presence and truth are separate: die_0 is there but false, and stop_ is there with an empty
    // value.
    Params p = SyUtils::get_param_by_name("fresh_true__die_0__stop_");
    EXPECT_TRUE(p.has("fresh"));
    EXPECT_TRUE(p.has("die"));
    EXPECT_TRUE(p.has("stop"));
    EXPECT_TRUE(p.truthy("fresh"));
    EXPECT_FALSE(p.truthy("die"));
    EXPECT_EQ(p.text("missing", "dflt"), "dflt");
    EXPECT_EQ(p.toInt("missing", -1), -1);
    // The earliest listed key that is present wins, even if its value is false: nothing is
    // missing, so die answers and fresh is not reached.
    EXPECT_EQ(p.first({"nothing", "die", "fresh"})->text(), "0");
}

struct XmlCase {
    const char* xml;
    const char* check; // what the case asserts
};

TEST(ConfigurationXml, AttributesTypedChildrenAlwaysLists) {
    // The returned node stands for the root element, so init and name are its own values. Items
    // inside group stay in that group's list, which leaves one item directly under the root.
    ConfigNode t = SyUtils::ReadFromXML(
        R"(<config init="7" name="dress"><!-- c --><item idx="1" path="mc_1"/>)"
        R"(<group><item idx="2.5"/><item idx="true"/></group></config>)");
    ASSERT_NE(t.value("init"), nullptr);
    EXPECT_EQ(*t.value("init"), Value(7));
    EXPECT_EQ(*t.value("name"), Value("dress"));
    ASSERT_EQ(t.list("item").size(), 1u); // a single child is still a list
    EXPECT_EQ(*t.list("item")[0].value("idx"), Value(1));
    EXPECT_EQ(*t.list("item")[0].value("path"), Value("mc_1"));
    ASSERT_EQ(t.list("group").size(), 1u);
    const auto& items = t.list("group")[0].list("item");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(*items[0].value("idx"), Value(2.5));
    EXPECT_EQ(*items[1].value("idx"), Value(true));
    EXPECT_TRUE(t.list("none").empty());
}

TEST(ConfigurationXml, NamespacesAndBrokenDocuments) {
    // Prefixes are dropped from tags and attributes, so a:init is found as init and a:item as
    // item.
    ConfigNode t =
        SyUtils::ReadFromXML(R"(<a:config xmlns:a="urn:x" a:init="3"><a:item v="x"/></a:config>)");
    EXPECT_EQ(t.values.size(), 1u); // the declaration is no value
    EXPECT_EQ(*t.value("init"), Value(3));
    EXPECT_EQ(t.list("item").size(), 1u);
    for (const char* bad : {"", "<a", "not xml", "<a></b>", "<?xml version=\"1.0\"?>"}) {
        EXPECT_TRUE(SyUtils::ReadFromXML(bad).empty()) << bad;
    }
    std::string deep;
    for (int i = 0; i < 5000; ++i) {
        deep += "<n>";
    }
    for (int i = 0; i < 5000; ++i) {
        deep += "</n>";
    }
    // The outermost n is d itself, so its list holds just the next level. Destroying d at the end
    // of the test has to cope with the depth as well.
    ConfigNode d = SyUtils::ReadFromXML(deep); // no stack exhaustion
    EXPECT_EQ(d.list("n").size(), 1u);
}

} // namespace
} // namespace links

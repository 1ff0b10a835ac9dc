#include "app/InputScript.h"

#include <gtest/gtest.h>

namespace app {
namespace {

std::string flat(const InputScript& s) {
    std::string out;
    for (const auto& e : s.events()) {
        out += std::to_string(e.tick) + ":" + e.kind;
        if (e.kind == "down" || e.kind == "move" || e.kind == "up") {
            out += "(" + std::to_string(int(e.x)) + "," + std::to_string(int(e.y)) + ")";
        } else if (!e.text.empty()) {
            out += "(" + e.text + ")";
        }
        out += " ";
    }
    return out;
}

TEST(InputScript, Lines) {
    struct Case {
        const char* text;
        const char* events;
    };
    const Case cases[] = {
        {"120 tap 640 384  # comment", "120:down(640,384) 120:up(640,384) "},
        {"10 down 1 2\n+1 move 3 4\n+1 up 3 4", "10:down(1,2) 11:move(3,4) 12:up(3,4) "},
        {"5 drag 0 0 30 60 3",
         "5:down(0,0) 6:move(10,20) 7:move(20,40) 8:move(30,60) 8:up(30,60) "},
        {"# only a comment\n\n   \n", ""},
        {"3 key back\n+2 deactivate\n+0 activate\n9 exiting",
         "3:key(back) 5:deactivate 5:activate 9:exiting "},
        {"4 screenshot shot.png\n1 accel 0 -1 0.1", "1:accel 4:screenshot(shot.png) "},
        {"7 dump tree.json", "7:dump(tree.json) "},
        {"999999990 tap 1 2\n+9 drag 0 0 3 3 1",
         "999999990:down(1,2) 999999990:up(1,2) 999999999:down(0,0) 1000000000:move(3,3) "
         "1000000000:up(3,3) "}, // the last tick there is
    };
    for (const auto& c : cases) {
        auto s = InputScript::parse(c.text);
        EXPECT_TRUE(s.errors().empty()) << c.text << ": " << s.errors().front();
        EXPECT_EQ(flat(s), c.events) << c.text;
    }
}

TEST(InputScript, ErrorsNameTheLine) {
    const char* bad[] = {
        "x tap 1 2", "5", "5 tap 1", "5 jump", "5 key", "-3 tap 1 2", "+x up 1 2",
        // ticks past the bound or written twice over, numbers that are none, leftovers
        "++5 tap 1 2", "+-5 tap 1 2", "+9223372036854775807 tap 1 2", "+1000000000 tap 1 2",
        "1000000001 tap 1 2", "5 drag 0 0 1 1 2147483647", "5 drag 0 0 1 1 2.5", "5 drag 0 0 1 1 0",
        "999999999 drag 0 0 1 1 5", "5 tap nan 1", "5 tap 1e400 2", "5 tap 1x 2", "5 tap 1 2 3",
        "5 key back now", "5 dump", "5 exiting at once", "5 accel 0 0 0 0"};
    for (const char* text : bad) {
        auto s = InputScript::parse(std::string("1 tap 0 0\n") + text);
        ASSERT_EQ(s.errors().size(), 1u) << text;
        EXPECT_EQ(s.errors().front().rfind("line 2:", 0), 0u) << s.errors().front();
    }
    // Lines that are each fine but together would never fit in memory.
    std::string many;
    for (int i = 0; i < 12; ++i) {
        many += "+1 drag 0 0 9 9 100000\n";
    }
    auto s = InputScript::parse(many);
    ASSERT_EQ(s.errors().size(), 1u);
    EXPECT_EQ(s.errors().front(), "line 10: the script makes more than 1000000 events");
}

} // namespace
} // namespace app

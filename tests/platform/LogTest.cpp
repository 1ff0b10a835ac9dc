/*
 * Checks that a log entry stays one printable line, first by running the escaping function over a
 * table of inputs, then by sending an entry with a line break through the shared log and comparing
 * what the capture and the file each received.
 */
#include "platform/Log.h"

#include "TempDir.h"
#include "support/LogCapture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

// Every entry is one line: outside text cannot forge a second line or steer a terminal.
TEST(Log, ControlCharactersInAnEntryAreEscaped) {
    // The explicit length 7 keeps the bytes after the zero. C2 9B is one control character in
    // UTF-8 and comes out as a single \x9b, while C2 A0 is printable and stays.
    const std::pair<std::string, std::string> cases[] = {
        {"plain, ü and 中文", "plain, ü and 中文"},
        {"\t!!!!\tERROR kept", "\t!!!!\tERROR kept"},
        {"a\n[steps] forged", "a\\n[steps] forged"},
        {"cr\r\n", "cr\\r\\n"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xc2\x9b"
         "2J",
         "c1 \\x9b2J"},
        {"not c1 \xc2\xa0", "not c1 \xc2\xa0"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(platform::Log::oneLine(in), out) << out;
    }
    TempDir dir;
    auto file = dir.path() / "log.txt";
    {
        LogCapture capture;
        ASSERT_TRUE(platform::Log::instance().openFile(file.string()));
        platform::Log::line("[CtrlEU] no parameter in element '", "x\n[steps] step 3", "'");
        EXPECT_EQ(capture.lines().back(), "[CtrlEU] no parameter in element 'x\\n[steps] step 3'");
        // The log instance is shared, so it is pointed elsewhere before the file is read back.
        platform::Log::instance().openFile("/dev/null");
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[CtrlEU] no parameter in element 'x\\n[steps] step 3'\n");
}

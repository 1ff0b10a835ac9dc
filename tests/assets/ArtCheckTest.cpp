#include "ArtCheck.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

fs::path sourceDir() {
    if (const char* env = std::getenv("FROSTY_SOURCE_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
    return FROSTY_SOURCE_DIR;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += (out.empty() ? "" : "; ") + line;
    }
    return out;
}

const std::string kOpen = R"(<svg xmlns="http://www.w3.org/2000/svg" )"
                          R"(xmlns:xlink="http://www.w3.org/1999/xlink" )";

struct Case {
    const char* what;
    const char* file;
    std::string svg;
    const char* expected; // substring of a problem line; nullptr = no problem
};

} // namespace

// The checker itself: each fault it exists for is caught, and a clean piece passes.
TEST(ArtCheck, FindsEachFault) {
    const std::string body = R"(<circle r="10"/></svg>)";
    const std::vector<Case> cases = {
        {"clean piece", "ui_btn.svg", kOpen + R"(viewBox="-50 -50 100 100">)" + body, nullptr},
        {"comma viewBox", "ui_btn.svg", kOpen + R"(viewBox="0,0,100,100">)" + body, nullptr},
        {"local gradient", "ui_btn.svg",
         kOpen + R"(viewBox="0 0 100 100"><defs><linearGradient id="g"/></defs>)"
                 R"x(<rect width="9" height="9" fill="url(#g)"/><use xlink:href="#g"/></svg>)x",
         nullptr},
        {"no viewBox", "ui_btn.svg", kOpen + ">" + body, "no viewBox"},
        {"broken viewBox", "ui_btn.svg", kOpen + R"(viewBox="0 0 wide">)" + body,
         "unreadable viewBox"},
        {"tiny", "ui_btn.svg", kOpen + R"(viewBox="0 0 2 100">)" + body, "width 2"},
        {"huge", "ui_btn.svg", kOpen + R"(viewBox="0 0 100 5000">)" + body, "height 5000"},
        {"image", "ui_btn.svg", kOpen + R"(viewBox="0 0 100 100"><image/></svg>)", "<image>"},
        {"script", "ui_btn.svg", kOpen + R"(viewBox="0 0 100 100"><script/></svg>)", "<script>"},
        {"foreign", "ui_btn.svg", kOpen + R"(viewBox="0 0 100 100"><g><foreignObject/></g></svg>)",
         "<foreignObject>"},
        {"filter", "ui_btn.svg",
         kOpen + R"(viewBox="0 0 100 100"><defs><filter id="f"/></defs></svg>)", "<filter>"},
        {"style sheet", "ui_btn.svg", kOpen + R"(viewBox="0 0 100 100"><style/></svg>)", "<style>"},
        {"words", "ui_btn.svg", kOpen + R"(viewBox="0 0 100 100"><text>Hi</text></svg>)", "<text>"},
        {"words in logo", "title_logo.svg",
         kOpen + R"(viewBox="0 0 100 100"><text>Hi</text></svg>)", nullptr},
        {"file href", "ui_btn.svg",
         kOpen + R"(viewBox="0 0 100 100"><use xlink:href="other.svg#a"/></svg>)",
         "external reference"},
        {"plain href", "ui_btn.svg",
         kOpen + R"(viewBox="0 0 100 100"><a href="http://x.test/"><circle r="1"/></a></svg>)",
         "external reference"},
        {"url to file", "ui_btn.svg",
         kOpen + R"x(viewBox="0 0 100 100"><rect fill="url(pat.svg#p)"/></svg>)x",
         "external reference"},
        {"not xml", "ui_btn.svg", kOpen + R"(viewBox="0 0 100 100"><g></svg>)", "not well-formed"},
        {"not svg", "ui_btn.svg", "<html/>", "not <svg>"},
        {"too big", "ui_btn.svg",
         kOpen + R"(viewBox="0 0 100 100">)" + std::string(31 * 1024, ' ') + body, "bytes"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> found = assets::ArtCheck::problems(c.file, c.svg);
        if (c.expected == nullptr) {
            EXPECT_TRUE(found.empty()) << c.what << ": " << joined(found);
        } else {
            EXPECT_NE(joined(found).find(c.expected), std::string::npos)
                << c.what << ": expected \"" << c.expected << "\", got \"" << joined(found) << "\"";
        }
    }
}

// Every piece of the game's art keeps the rules; one failure line per bad file, naming it.
TEST(ArtFiles, EveryPieceKeepsTheRules) {
    const fs::path dir = sourceDir() / "assets" / "art";
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no SVG pieces in " << dir;
    for (const fs::path& file : files) {
        const std::vector<std::string> found =
            assets::ArtCheck::problems(file.filename().string(), readAll(file));
        if (!found.empty()) {
            ADD_FAILURE() << file.filename().string() << ": " << joined(found);
        }
    }
}

/*
 * Checks what the library loader accepts, what it refuses and how its errors read. A table of
 * faulty JSON texts is loaded row by row, each into an empty Library, and the errors must name the
 * file and the place while no symbol is added. The other tests write small files into the
 * temporary folder to check defaults, art bounds and folders that bear file names, and the last
 * one loads the library in the source tree.
 */
#include "reel/LibraryLoader.h"

#include "reel/Clip.h"
#include "reel/Library.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace reel {
namespace {

// Frame ranges count from 1 and include both ends, which several rows rest on. Spans 1-5 and 5-9
// overlap because they share frame 5, and the name 'a' on 1-3 and 3-6 collides on frame 3 alone. A
// mask must be there for the whole span it masks: with 'm' on 1-3 and the masked span on 2-6,
// frame 4 is the first without it.
TEST(LibraryLoader, BadFilesNameTheFileAndThePlace) {
    struct Case {
        const char* what;
        const char* json;
        const char* expect; // a part of the first error
    };
    const Case cases[] = {
        {"malformed JSON", "{\"symbols\": {\n  \"A\": {\"frames\": 3,}\n}}", "lib.json:2:"},
        {"duplicate label", R"({"symbols": {"A": {"frames": 5, "labels": {"x": 1, "x": 3}}}})",
         "/symbols/A/labels/x: duplicate label"},
        {"two labels on a frame", R"({"symbols": {"A": {"labels": {"x": 2, "y": 2}}}})",
         "frame 2 has two labels"},
        {"overlapping spans",
         R"({"symbols": {"A": {"frames": 9, "layers": [{"name": "L", "spans": [
            {"frames": [1, 5], "area": [10, 10]}, {"frames": [5, 9], "area": [10, 10]}]}]}}})",
         "symbol 'A' layer 'L': spans overlap: frames 1-5 and 5-9"},
        {"dangling symbol",
         R"({"symbols": {"A": {"layers": [{"name": "L", "spans": [{"symbol": "Nope"}]}]}}})",
         "symbol 'A' layer 'L' frames 1-1: unknown symbol 'Nope'"},
        {"dangling art", R"({"symbols": {"A": {"layers": [{"spans": [{"art": "no_such_art"}]}]}}})",
         "unknown art 'no_such_art'"},
        {"mask names nothing",
         R"({"symbols": {"A": {"layers": [{"name": "L", "spans": [{"area": [5, 5], "mask": "m"}]}]}}})",
         "mask 'm' names no instance"},
        {"span past the end",
         R"({"symbols": {"A": {"frames": 3, "layers": [{"spans": [{"frames": [2, 7], "area": [1, 1]}]}]}}})",
         "frames 2-7 are not within 1-3"},
        {"typo in a field",
         R"({"symbols": {"A": {"layers": [{"spans": [{"area": [1, 1], "scalex": 2}]}]}}})",
         "unknown field \"scalex\""},
        {"symbol inside itself",
         R"({"symbols": {"A": {"layers": [{"spans": [{"symbol": "B"}]}]},
                         "B": {"layers": [{"spans": [{"symbol": "A"}]}]}}})",
         "contains itself"},
        {"two kinds in one span",
         R"({"symbols": {"A": {"layers": [{"spans": [{"area": [1, 1], "symbol": "A"}]}]}}})",
         "needs exactly one of"},
        {"not an object", "[1, 2, 3]", "one object"},
        {"mistyped bold",
         R"({"symbols": {"A": {"layers": [{"spans": [{"text": {"bold": "yes"}}]}]}}})",
         "symbol 'A' layer '#1' span 1 text: \"bold\" must be true or false"},
        {"mistyped value",
         R"({"symbols": {"A": {"layers": [{"spans": [{"text": {"value": 5}}]}]}}})",
         "\"value\" must be a text"},
        {"mistyped font",
         R"({"symbols": {"A": {"layers": [{"spans": [{"text": {"font": 12}}]}]}}})",
         "\"font\" must be a text"},
        {"numeric layer name",
         R"({"symbols": {"A": {"layers": [{"name": 3, "spans": [{"area": [1, 1]}]}]}}})",
         "layer '#1': \"name\" must be a text"},
        {"mistyped filter flag",
         R"({"symbols": {"A": {"layers": [{"spans": [{"area": [1, 1], "filters": [{"type": "glow", "inner": "yes"}]}]}]}}})",
         "filter 1: \"inner\" must be true or false"},
        {"one instance name twice on a frame",
         R"({"symbols": {"A": {"frames": 6, "layers": [
            {"name": "L1", "spans": [{"frames": [1, 3], "area": [1, 1], "name": "a"}]},
            {"name": "L2", "spans": [{"frames": [3, 6], "area": [1, 1], "name": "a"}]}]}}})",
         "instance name 'a' is used twice on frame 3 (layers 'L1' and 'L2')"},
        {"mask missing on part of the span",
         R"({"symbols": {"A": {"frames": 6, "layers": [
            {"spans": [{"frames": [1, 3], "area": [9, 9], "name": "m"}]},
            {"name": "L", "spans": [{"frames": [2, 6], "area": [5, 5], "mask": "m"}]}]}}})",
         "layer 'L' frames 2-6: mask 'm' is missing on frame 4 of the span it masks"},
        {"span bound by a missing label",
         R"({"symbols": {"A": {"labels": {"a": 2}, "layers": [{"spans": [{"frames": ["a", "b"], "area": [1, 1]}]}]}}})",
         "names no label 'b'"},
        {"action of an unknown kind",
         R"({"symbols": {"A": {"frames": 3, "actions": {"2": "pause"}}}})",
         "must be \"stop\" or \"play\""},
        {"action past the end", R"({"symbols": {"A": {"frames": 3, "actions": {"9": "stop"}}}})",
         "outside 1-3"},
        {"start label missing in the placed symbol",
         R"({"symbols": {"B": {"frames": 2}, "A": {"layers": [{"spans": [{"symbol": "B", "startFrame": "x"}]}]}}})",
         "symbol 'B' has no label 'x'"},
        {"loop on art",
         R"({"symbols": {"A": {"layers": [{"spans": [{"area": [1, 1], "loop": false}]}]}}})",
         "for symbol instances only"},
        {"bad colour",
         R"({"symbols": {"A": {"layers": [{"spans": [{"shape": {"rect": [0,0,1,1], "fill": "red"}}]}]}}})",
         "must be a colour"},
    };
    // The folder is created but no art is put into it, so "no_such_art" finds nothing to match.
    auto art = std::filesystem::temp_directory_path() / "reel-loader-art";
    std::filesystem::create_directories(art);
    for (const auto& c : cases) {
        // A new Library for each row, so the check for no symbols at the end speaks about this
        // load alone.
        Library lib;
        auto r = LibraryLoader::loadText(lib, "lib.json", c.json, art.string());
        // It has to be an ASSERT, since front() on an empty list is undefined. It leaves the whole
        // test, so the rows after a failing one are not run.
        ASSERT_FALSE(r.ok()) << c.what;
        EXPECT_NE(r.errors.front().find("lib.json"), std::string::npos) << c.what;
        bool found = false;
        // The phrase may be in any of the errors, so a row does not depend on which one is
        // reported first.
        for (const auto& e : r.errors) {
            found = found || e.find(c.expect) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.what << ": got " << r.errors.front();
        EXPECT_TRUE(lib.symbolNames().empty()) << c.what << ": a failed load adds nothing";
    }
}

TEST(LibraryLoader, DefaultsAndArtBounds) {
    auto art = std::filesystem::temp_directory_path() / "reel-loader-art2";
    std::filesystem::create_directories(art);
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before the loader looks for it.
    std::ofstream(art / "cup.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -60 100 120"/>)";
    // Art that exists but cannot be parsed does not fail the load, unlike art that is not there at
    // all.
    std::ofstream(art / "broken.svg") << "<svg";
    Library lib;
    // Art can be named with its ending, as "cup.svg", or without it, as "broken".
    auto r = LibraryLoader::loadText(lib, "lib.json", R"({"symbols": {
        "A": {"labels": {"go": 4},
              "layers": [{"spans": [{"art": "cup.svg", "name": "cup", "x": 5}]},
                         {"spans": [{"frames": 2, "art": "broken"}]}]}}})",
                                     art.string());
    ASSERT_TRUE(r.ok()) << r.errors.front();
    const Symbol* a = lib.findSymbol("A");
    ASSERT_NE(a, nullptr);
    // The symbol gives no frame count, so it follows from its contents: the label "go" on frame 4
    // reaches further than the span on frame 2.
    EXPECT_EQ(a->frames, 4);                // the last frame anything names
    EXPECT_EQ(a->layers[0].spans[0].to, 4); // a span without frames covers the symbol
    auto clip = lib.create("A");
    auto cup = clip->childByName("cup");
    ASSERT_TRUE(cup);
    // The svg draws nothing, so these bounds come from its viewBox: left -50, top -60, width 100,
    // height 120. The span's x of 5 moves the instance and leaves its local bounds alone.
    EXPECT_EQ(cup->localBounds(), (Rect{-50, -60, 100, 120}));
    EXPECT_DOUBLE_EQ(cup->x(), 5);
    clip->gotoAndStop(2); // broken art: placed, bounds empty, no crash
    EXPECT_EQ(clip->numChildren(), 2u);
}

// A folder under an art or a library file's name is no file to read: an error with its path.
TEST(LibraryLoader, FoldersUnderFileNamesAreNotRegularFiles) {
    auto root = std::filesystem::temp_directory_path() / "reel-loader-folders";
    // Clears what a run that broke off may have left, since the removal at the end is not reached
    // after a failed ASSERT.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "art/cup.svg");
    std::filesystem::create_directories(root / "lib/b.json");
    std::ofstream(root / "lib/a.json")
        << R"({"symbols": {"A": {"layers": [{"spans": [{"art": "cup", "name": "cup"}]}]}}})";
    // Has to exist before the load, or the message about the art folder would be missed.
    LogCapture log;
    Library lib;
    auto r = LibraryLoader::loadDirectory(lib, (root / "lib").string(), (root / "art").string());
    // The two folders are treated differently: b.json is an error of the load, while cup.svg is
    // only logged, once, and does not add to the errors.
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors.front(), (root / "lib/b.json").string() + ": not a regular file");
    EXPECT_EQ(log.count((root / "art/cup.svg").string() + ": not a regular file"), 1);
    Library art;
    // The same symbol loaded from text, without b.json in the way, succeeds. The unreadable art
    // still gives an instance named "cup", only with empty bounds.
    ASSERT_TRUE(LibraryLoader::loadText(art, "a.json",
                                        R"({"symbols": {"A": {"layers": [{"spans": [
                                            {"art": "cup", "name": "cup"}]}]}}})",
                                        (root / "art").string())
                    .ok());
    EXPECT_TRUE(art.create("A")->childByName("cup")->localBounds().isEmpty());
    std::filesystem::remove_all(root);
}

TEST(LibraryLoader, ShippedLibraryLoads) {
    // The environment variable takes precedence over the path built into the test, so the same
    // program can be run against a source tree elsewhere.
    const char* src = std::getenv("FROSTY_SOURCE_DIR");
    std::string root = src ? src : FROSTY_SOURCE_DIR;
    Library lib;
    auto r = LibraryLoader::loadDirectory(lib, root + "/assets/library", root + "/assets/art");
    EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
    // Having no errors would not show that something was read, so at least one symbol must have
    // come in.
    EXPECT_GT(r.symbols, 0);
}

} // namespace
} // namespace reel

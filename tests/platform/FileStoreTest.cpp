#include "TempDir.h"
#include "platform/AssetFolder.h"
#include "platform/DirFileStore.h"
#include "platform/PrefixedText.h"
#include "platform/SafePath.h"
#include "support/LogCapture.h"

#include <fstream>
#include <gtest/gtest.h>

using platform::DirFileStore;
using Place = platform::FileStore::Place;

TEST(SafePath, RefusesEveryPathThatLeavesItsBase) {
    struct Case {
        std::string path;
        const char* cleaned; // nullptr: refused
    };
    const Case cases[] = {
        {"a/b.txt", "a/b.txt"},
        {"a//./b.txt", "a/b.txt"},
        {"dir/", "dir"},
        {"..", nullptr},
        {"../x", nullptr},
        {"a/../../x", nullptr},
        {"a/..", nullptr},
        {"a\\..\\x", nullptr},
        {"/etc/passwd", nullptr},
        {"\\x", nullptr},
        {std::string("a\0b", 3), nullptr},
        {"", nullptr},
        {"./.", nullptr},
        {"...", "..."},
        {"a..b/c", "a..b/c"},
    };
    for (const auto& c : cases) {
        auto got = platform::SafePath::relative(c.path);
        if (c.cleaned == nullptr) {
            EXPECT_FALSE(got.has_value()) << c.path;
        } else {
            ASSERT_TRUE(got.has_value()) << c.path;
            EXPECT_EQ(got->string(), c.cleaned);
        }
    }
}

TEST(FileStore, PlacesAreSeparateFoldersOfTheDataDirectory) {
    TempDir dir;
    DirFileStore files(dir.path());
    ASSERT_TRUE(files.write(Place::App, "promo/list.str", "app"));
    ASSERT_TRUE(files.write(Place::Documents, "promo/list.str", "doc"));
    EXPECT_EQ(files.read(Place::App, "promo/list.str"), "app");
    EXPECT_EQ(files.read(Place::Documents, "promo/list.str"), "doc");
    EXPECT_FALSE(files.exists(Place::User, "promo/list.str"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "app/promo/list.str"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "documents/promo/list.str"));

    ASSERT_TRUE(files.write(Place::App, "promo/b.jpg", "x"));
    EXPECT_EQ(files.list(Place::App, "promo"), (std::vector<std::string>{"b.jpg", "list.str"}));
    EXPECT_EQ(files.list(Place::App, ""), (std::vector<std::string>{"promo/"}));

    EXPECT_TRUE(files.remove(Place::App, "promo"));
    EXPECT_FALSE(files.exists(Place::App, "promo/list.str"));
    EXPECT_EQ(files.read(Place::App, "missing"), std::nullopt);
}

TEST(FileStore, TraversalIsRefusedWithALogLineAndTouchesNothingOutside) {
    TempDir dir;
    DirFileStore files(dir.path() / "data");
    std::ofstream(dir.path() / "outside.txt") << "keep";
    LogCapture log;
    for (const char* bad : {"../outside.txt", "../../outside.txt", "/tmp/x", "a/../../b"}) {
        EXPECT_FALSE(files.write(Place::App, bad, "overwritten")) << bad;
        EXPECT_FALSE(files.remove(Place::App, bad)) << bad;
        EXPECT_EQ(files.read(Place::App, bad), std::nullopt) << bad;
        EXPECT_FALSE(files.probe(Place::Documents, bad)) << bad;
    }
    EXPECT_GE(log.count("[Files] path refused"), 4);
    std::ifstream in(dir.path() / "outside.txt");
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "keep");
}

TEST(FileStore, ProbeCreatesTheFileOrSaysNo) {
    TempDir dir;
    DirFileStore files(dir.path());
    EXPECT_TRUE(files.probe(Place::Documents, "installedList/support.tss"));
    EXPECT_TRUE(files.exists(Place::Documents, "installedList/support.tss"));

    // A place whose folder is a plain file cannot be written.
    std::ofstream(dir.path() / "user") << "not a folder";
    EXPECT_FALSE(files.probe(Place::User, "installedList/support.tss"));
    EXPECT_FALSE(files.write(Place::User, "a.txt", "x"));
}

TEST(PrefixedText, RoundTripsUpToTheLimitAndRefusesLonger) {
    TempDir dir;
    DirFileStore files(dir.path());
    for (std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{256}, std::size_t{65535}}) {
        std::string text(size, 'k');
        if (size > 3) {
            text.replace(0, 3, "\xC3\xA9,"); // a two-byte character counts as two bytes
        }
        ASSERT_TRUE(files.writeText(Place::App, "t.str", text)) << size;
        auto raw = files.read(Place::App, "t.str");
        ASSERT_TRUE(raw);
        ASSERT_EQ(raw->size(), size + 2);
        EXPECT_EQ(static_cast<unsigned char>((*raw)[0]), (size >> 8) & 0xFF);
        EXPECT_EQ(static_cast<unsigned char>((*raw)[1]), size & 0xFF);
        EXPECT_EQ(files.readText(Place::App, "t.str"), text) << size;
    }

    LogCapture log;
    EXPECT_FALSE(files.writeText(Place::App, "t.str", std::string(65536, 'k')));
    EXPECT_EQ(log.count("too long"), 1);
    // The refused text left the previous file alone.
    EXPECT_EQ(files.readText(Place::App, "t.str")->size(), 65535u);
}

TEST(PrefixedText, ShortOrDamagedContentIsUnreadable) {
    using platform::PrefixedText;
    const std::string good = *PrefixedText::encode("abc,def");
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"one byte", std::string(1, '\0')},
        {"cut short", good.substr(0, good.size() - 1)},
        {"trailing bytes", good + "x"},
        {"count too large", std::string("\xFF\xFF", 2) + "abc"},
        {"not UTF-8", std::string("\x00\x02\xC3\x28", 4)},
        {"lone surrogate", std::string("\x00\x03\xED\xA0\x80", 5)},
        {"overlong form", std::string("\x00\x02\xC0\xAF", 4)},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_EQ(PrefixedText::decode(bytes), std::nullopt) << what;
    }
    EXPECT_EQ(PrefixedText::decode(good), "abc,def");

    TempDir dir;
    DirFileStore files(dir.path());
    ASSERT_TRUE(files.write(Place::App, "cut.str", good.substr(0, 4)));
    EXPECT_EQ(files.readText(Place::App, "cut.str"), std::nullopt);
}

TEST(AssetFolder, ReadsInsideItsFolderOnly) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "lang");
    std::ofstream(dir.path() / "lang" / "T_EN") << "IDS_TR_A=a\r\n";
    std::ofstream(dir.path() / "secret") << "outside";
    platform::AssetFolder lang(dir.path() / "lang");
    LogCapture log;
    EXPECT_EQ(lang.read("T_EN"), "IDS_TR_A=a\r\n");
    for (const char* name : {"../secret", "/etc/passwd", "T_FR", ""}) {
        EXPECT_EQ(lang.read(name), std::nullopt) << name;
    }
    EXPECT_EQ(log.count("[assets]"), 4);
}

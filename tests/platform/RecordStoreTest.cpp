/*
 * Exercises the JSON record store against real files in a temporary folder, from plain round trips
 * to damaged input, size caps and writers killed in mid-write. A record lives in memory once
 * record() has returned it: set() changes that copy, and flush(), flushSoon() or the end of the
 * store brings it to the records folder. What was saved is checked through a second store or by
 * reading the file, since the first store would answer from memory. An unreadable record moves to
 * a .bad name and starts empty. A LogCapture must exist before the calls whose lines it counts.
 */
#include "TempDir.h"
#include "platform/AtomicFile.h"
#include "platform/DirRecordStore.h"
#include "platform/RecordJson.h"
#include "platform/Worker.h"
#include "support/LogCapture.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using platform::DirRecordStore;

TEST(RecordStore, KeepsValuesAcrossStoresAndWritesOnlyOnFlush) {
    TempDir dir;
    {
        // The inner scope ends this store before the second one opens, so the last change below
        // reaches the disk without an explicit flush.
        DirRecordStore store(dir.path());
        auto& rec = store.record("pubEU");
        rec.set("int_agree", 1);
        rec.set("str_country", "DE");
        rec.set("nested", nlohmann::json{{"a", {1, 2}}});
        // Three values are set by now, yet the file must not exist: set() alone does not touch the
        // disk.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "records/pubEU.json"));
        ASSERT_TRUE(store.flush("pubEU"));
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "records/pubEU.json"));
        rec.set("int_iba", 0); // flushed by the store's end
    }
    DirRecordStore again(dir.path());
    auto& rec = again.record("pubEU");
    EXPECT_EQ(rec.value("int_agree", 0), 1);
    EXPECT_EQ(rec.value("str_country", ""), "DE");
    // The default of -1 differs from the stored 0, so this can pass only if the value set after
    // the explicit flush was saved too.
    EXPECT_EQ(rec.value("int_iba", -1), 0);
    EXPECT_EQ(rec.value("nested", nullptr)["a"][1], 2);
    EXPECT_EQ(rec.get("absent"), nullptr);
    // erase() tells whether the key was there, so the second call on the same key answers false.
    EXPECT_TRUE(rec.erase("int_agree"));
    EXPECT_FALSE(rec.erase("int_agree"));
}

TEST(RecordStore, WritesOffTheGameThreadKeepTheLatestState) {
    TempDir dir;
    {
        // Declared before the store and therefore destroyed after it; the store holds a pointer to
        // this worker and may still have writes queued on it.
        platform::Worker worker(2);
        platform::DirRecordStore store(dir.path());
        store.setWorker(&worker);
        auto& r = store.record("localization");
        for (const char* code : {"DE", "FR", "JA", "TR"}) {
            r.set("loc", code);
            EXPECT_TRUE(store.flushSoon("localization"));
        }
        // The record counts as clean once its state has been handed over, even if the worker has
        // not written it yet.
        EXPECT_FALSE(r.dirty());
        r.set("loc", "SV");
        // An immediate write must not be overtaken by an older queued one. If "TR" landed after
        // "SV", the second store below would read the stale value.
        EXPECT_TRUE(store.flush("localization")); // at once, after the queued ones
        // The store goes first; the worker then finishes its queue.
    }
    platform::DirRecordStore again(dir.path());
    EXPECT_EQ(again.record("localization").valueOr<std::string>("loc", ""), "SV");
}

TEST(RecordStore, UnreadableRecordIsLoggedKeptAsideAndStartsEmpty) {
    // The second case is valid JSON, but a record has to be an object. The third is built with an
    // explicit length of 3, because its first byte is zero and would otherwise end the string at
    // once.
    const std::pair<const char*, std::string> cases[] = {
        {"broken JSON", "{\"loc\": \"de"},
        {"not an object", "[1,2,3]"},
        {"binary", std::string("\x00\xFF\xFE", 3)},
    };
    for (const auto& [what, content] : cases) {
        TempDir dir;
        std::filesystem::create_directories(dir.path() / "records");
        std::ofstream(dir.path() / "records/localization.json", std::ios::binary) << content;
        LogCapture log;
        DirRecordStore store(dir.path());
        auto& rec = store.record("localization");
        EXPECT_TRUE(rec.data().empty()) << what;
        EXPECT_EQ(log.count("localization is unreadable"), 1) << what;
        // The copy must equal the damaged input byte for byte, so nothing is lost when the next
        // flush writes a new record under the old name.
        EXPECT_EQ(platform::AtomicFile::read(dir.path() / "records/localization.json.bad"), content)
            << what;
        rec.set("loc", "de");
        EXPECT_TRUE(store.flush("localization"));
    }
}

TEST(RecordStore, NameThatIsNotAPlainFileNameStaysInMemory) {
    TempDir dir;
    DirRecordStore store(dir.path() / "data");
    LogCapture log;
    auto& rec = store.record("../escape");
    rec.set("x", 1);
    // The refusal is reported through the result, while record() and flush() together add just one
    // log line.
    EXPECT_FALSE(store.flush("../escape"));
    EXPECT_EQ(log.count("record name refused"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.json"));
    // Asking again under the refused name gives the same in-memory record, so the value lasts as
    // long as the store does.
    EXPECT_EQ(store.record("../escape").value("x", 0), 1);
}

// valueOr() gives the fallback when the stored value has another type or does not fit the
// requested one. Here 4294967296 is 2 to the power of 32: too big for int, so -5 comes back, while
// a 64-bit long takes it. The smallest int, -2147483648, is still in range and must not be
// refused.
TEST(RecordStore, ValuesOfTheWrongTypeOrOutOfRangeReadAsAbsent) {
    platform::Record r("r", nlohmann::json::parse(R"({"huge": 1e300, "big": 4294967296,
        "neg": -1, "frac": 2.9, "text": "7", "flag": true, "min": -2147483648})"));
    EXPECT_EQ(r.valueOr<int>("huge", -5), -5);
    EXPECT_EQ(r.valueOr<int>("big", -5), -5);
    EXPECT_EQ(r.valueOr<long>("big", -5), 4294967296L);
    EXPECT_EQ(r.valueOr<unsigned>("neg", 5u), 5u);
    // A fraction is cut towards zero and not refused: 2.9 reads as 2.
    EXPECT_EQ(r.valueOr<int>("frac", 0), 2);
    EXPECT_EQ(r.valueOr<int>("min", 0), -2147483648);
    // 1e300 is beyond the range of float but not of double, so the same key gives the fallback
    // here and its true value on the next line.
    EXPECT_EQ(r.valueOr<float>("huge", 1.0f), 1.0f);
    EXPECT_EQ(r.valueOr<double>("huge", 1.0), 1e300);
    EXPECT_EQ(r.valueOr<int>("text", 0), 0);
    EXPECT_EQ(r.valueOr<bool>("frac", false), false);
    EXPECT_EQ(r.valueOr<std::string>("flag", "x"), "x");
}

TEST(RecordStore, StringsThatAreNotUtf8AreStoredNotThrown) {
    TempDir dir;
    DirRecordStore store(dir.path());
    // The bytes FF and FE never occur in valid UTF-8, and the JSON library throws on such a string
    // when it is written out with its default settings.
    store.record("r").set("bad", std::string("\xFF\xFE", 2));
    EXPECT_TRUE(store.flush("r"));
}

// A writer killed at any moment leaves the old or the new record, never a broken one.
TEST(RecordStore, KilledWriterLeavesAWholeOldOrNewRecord) {
    TempDir dir;
    // The fixed seed repeats the same pauses of up to 20 milliseconds on every run, though the
    // moment of the kill within a write still depends on the scheduler.
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> pause(0, 20000);
    {
        // This store ends before the first fork, so version 0 is on disk and no child inherits a
        // store with unsaved changes.
        DirRecordStore first(dir.path());
        first.record("promotion_data").set("version", 0L);
        first.record("promotion_data").set("payload", std::string(1000, 'a'));
    }
    long lastVersion = 0;
    for (int round = 0; round < 50; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child continues from the version on disk and loops without an exit, so it is the
            // kill that ends it and it does not run on into the parent's checks.
            DirRecordStore store(dir.path());
            auto& rec = store.record("promotion_data");
            long v = rec.value("version", 0L).get<long>();
            for (;;) {
                ++v;
                rec.set("version", v);
                // Length and letter both follow from the version, which lets the parent rebuild
                // the payload it should find. Version 100 gives 100 % 97 = 3, so 1900 characters,
                // and 100 % 26 = 22, so the letter w. A version paired with another version's
                // payload is noticed at once.
                rec.set("payload", std::string(static_cast<std::size_t>(1000 + (v % 97) * 300),
                                               static_cast<char>('a' + v % 26)));
                store.flush("promotion_data");
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        ::kill(child, SIGKILL);
        // Waiting for the child's end comes before reading, so no write can still be under way
        // while the file is checked.
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        auto text = platform::AtomicFile::read(dir.path() / "records/promotion_data.json");
        ASSERT_TRUE(text) << "the record vanished in round " << round;
        // With exceptions switched off the parser returns a discarded value for broken text, and
        // the next line can report the round.
        auto json = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << "round " << round << ": a broken record";
        long v = json.at("version").get<long>();
        std::string payload = json.at("payload").get<std::string>();
        ASSERT_EQ(payload, std::string(static_cast<std::size_t>(1000 + (v % 97) * 300),
                                       static_cast<char>('a' + v % 26)))
            << "round " << round << ": a mixed record";
        // Equal versions are allowed, because the kill may come before the child has completed a
        // single write.
        ASSERT_GE(v, lastVersion) << "round " << round << ": an older version came back";
        lastVersion = v;
    }
}

namespace {

// The placeholder makes a missing file fail a comparison with readable text instead of ending the
// test through an empty optional.
std::string readAll(const std::filesystem::path& p) {
    return platform::AtomicFile::read(p).value_or("<none>");
}

void writeFile(const std::filesystem::path& p, const std::string& content) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

} // namespace

// Damaged and hostile records are kept aside and start empty; the game never reads them
// whole, never recurses through them and never crashes on them.
TEST(RecordStore, RecordsPastTheCapsAreKeptAsideUnread) {
    const std::size_t cap = platform::RecordJson::kMaxBytes;
    // 100000 nested arrays are far beyond the limit of 64 levels, and a parser that recursed once
    // per level could run out of stack. The other case is valid JSON of 8 bytes followed by as
    // many spaces as the cap allows, so its size alone rules it out.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::pair<const char*, std::string> cases[] = {
        {"nested deeper than", "{\"level\": {}, \"extra\": " + deep + "}"},
        {"over the cap", "{\"a\": 1}" + std::string(cap, ' ')},
    };
    for (const auto& [why, content] : cases) {
        TempDir dir;
        writeFile(dir.path() / "records/pubEU.json", content);
        LogCapture log;
        {
            DirRecordStore store(dir.path());
            auto& rec = store.record("pubEU");
            EXPECT_TRUE(rec.data().empty()) << why;
            EXPECT_EQ(log.count("pubEU is unreadable"), 1) << why;
            EXPECT_GE(log.count(why), 1) << why;
            rec.set("int_agree", 1);
            EXPECT_TRUE(store.flush("pubEU")) << why;
        }
        // Equal sizes show that the copy was not cut short, and a failure prints two numbers
        // instead of a huge text.
        EXPECT_EQ(readAll(dir.path() / "records/pubEU.json.bad").size(), content.size()) << why;
        EXPECT_EQ(readAll(dir.path() / "records/pubEU.json"), "{\"int_agree\":1}") << why;
    }
    // What could not be read back is not written either: the last good record stays.
    TempDir dir;
    DirRecordStore store(dir.path());
    auto& rec = store.record("r");
    rec.set("ok", 1);
    ASSERT_TRUE(store.flush("r"));
    LogCapture log;
    // Parsing this text here succeeds; it is the store that refuses the depth at flush time and
    // leaves the file as it was.
    rec.set("extra", nlohmann::json::parse(deep));
    EXPECT_FALSE(store.flush("r"));
    EXPECT_EQ(log.count("record r is not written: nested deeper than 64"), 1);
    rec.erase("extra");
    // The string alone fills the cap, so its quotes and the rest of the object push the record
    // over it.
    rec.set("big", std::string(cap, 'x'));
    EXPECT_FALSE(store.flush("r"));
    EXPECT_EQ(readAll(dir.path() / "records/r.json"), "{\"ok\":1}");
}

TEST(RecordStore, EachDamagedCopyKeepsAFewOfItsPredecessors) {
    TempDir dir;
    const auto folder = dir.path() / "records";
    for (int round = 1; round <= 4; ++round) {
        writeFile(folder / "r.json", "broken " + std::to_string(round));
        // A new store has nothing in memory yet, so record() has to read the damaged file of this
        // round.
        DirRecordStore store(dir.path());
        EXPECT_TRUE(store.record("r").data().empty());
    }
    // The newest copy takes the plain .bad name and the older ones move up by one. In round 4
    // "broken 3" goes to .bad.1 and "broken 2" to .bad.2, and "broken 1" drops out.
    EXPECT_EQ(readAll(folder / "r.json.bad"), "broken 4");
    EXPECT_EQ(readAll(folder / "r.json.bad.1"), "broken 3");
    EXPECT_EQ(readAll(folder / "r.json.bad.2"), "broken 2");
    EXPECT_FALSE(std::filesystem::exists(folder / "r.json.bad.3"));
}

TEST(RecordStore, AFolderUnderARecordsNameIsLoggedWithItsPathAndMovedAside) {
    TempDir dir;
    const auto path = dir.path() / "records/pubEU.json";
    // A folder takes the place of the record's file, so opening it as a record must fail.
    std::filesystem::create_directories(path);
    LogCapture log;
    DirRecordStore store(dir.path());
    store.record("pubEU").set("int_agree", 1);
    EXPECT_EQ(log.count(path.string() + ": not a regular file"), 1);
    EXPECT_EQ(log.count("pubEU is unreadable (not a regular file)"), 1);
    // Writing works again because the folder has left the name free; it is found whole under the
    // .bad name below.
    EXPECT_TRUE(store.flush("pubEU"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "records/pubEU.json.bad"));
}

// Links planted under the names of the temporary file and of the damaged copies are replaced
// or moved, never written through.
TEST(RecordStore, LinksInTheRecordsFolderAreNeverWrittenThrough) {
    TempDir dir;
    const auto folder = dir.path() / "records";
    const auto outside = dir.path() / "outside";
    for (const char* name : {"victim-writing", "victim-bad", "victim-bad1"}) {
        writeFile(outside / name, "keep me");
    }
    // The record is damaged on purpose, so that the store also has to use the .bad names and not
    // just the temporary one.
    writeFile(folder / "pubEU.json", "broken");
    std::filesystem::create_symlink(outside / "victim-writing", folder / "pubEU.json.writing");
    std::filesystem::create_symlink(outside / "victim-bad", folder / "pubEU.json.bad");
    std::filesystem::create_symlink(outside / "victim-bad1", folder / "pubEU.json.bad.1");
    {
        DirRecordStore store(dir.path());
        store.record("pubEU").set("int_agree", 1);
        EXPECT_TRUE(store.flush("pubEU"));
    }
    for (const char* name : {"victim-writing", "victim-bad", "victim-bad1"}) {
        EXPECT_EQ(readAll(outside / name), "keep me") << name;
    }
    EXPECT_EQ(readAll(folder / "pubEU.json"), "{\"int_agree\":1}");
    EXPECT_EQ(readAll(folder / "pubEU.json.bad"), "broken");
    // Reading follows links, so the content check above would pass for a link too. This one looks
    // at the name itself.
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "pubEU.json"));
}

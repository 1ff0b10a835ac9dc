#include "support/LogCapture.h"
#include "TempDir.h"
#include "platform/AtomicFile.h"
#include "platform/DirRecordStore.h"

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
        DirRecordStore store(dir.path());
        auto& rec = store.record("pubEU");
        rec.set("int_agree", 1);
        rec.set("str_country", "DE");
        rec.set("nested", nlohmann::json{{"a", {1, 2}}});
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "records/pubEU.json"));
        ASSERT_TRUE(store.flush("pubEU"));
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "records/pubEU.json"));
        rec.set("int_iba", 0); // flushed by the store's end
    }
    DirRecordStore again(dir.path());
    auto& rec = again.record("pubEU");
    EXPECT_EQ(rec.value("int_agree", 0), 1);
    EXPECT_EQ(rec.value("str_country", ""), "DE");
    EXPECT_EQ(rec.value("int_iba", -1), 0);
    EXPECT_EQ(rec.value("nested", nullptr)["a"][1], 2);
    EXPECT_EQ(rec.get("absent"), nullptr);
    EXPECT_TRUE(rec.erase("int_agree"));
    EXPECT_FALSE(rec.erase("int_agree"));
}

TEST(RecordStore, UnreadableRecordIsLoggedKeptAsideAndStartsEmpty) {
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
    EXPECT_FALSE(store.flush("../escape"));
    EXPECT_EQ(log.count("record name refused"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.json"));
    EXPECT_EQ(store.record("../escape").value("x", 0), 1);
}

TEST(RecordStore, StringsThatAreNotUtf8AreStoredNotThrown) {
    TempDir dir;
    DirRecordStore store(dir.path());
    store.record("r").set("bad", std::string("\xFF\xFE", 2));
    EXPECT_TRUE(store.flush("r"));
}

// A writer killed at any moment leaves the old or the new record, never a broken one.
TEST(RecordStore, KilledWriterLeavesAWholeOldOrNewRecord) {
    TempDir dir;
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> pause(0, 20000);
    {
        DirRecordStore first(dir.path());
        first.record("promotion_data").set("version", 0L);
        first.record("promotion_data").set("payload", std::string(1000, 'a'));
    }
    long lastVersion = 0;
    for (int round = 0; round < 50; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            DirRecordStore store(dir.path());
            auto& rec = store.record("promotion_data");
            long v = rec.value("version", 0L).get<long>();
            for (;;) {
                ++v;
                rec.set("version", v);
                rec.set("payload", std::string(static_cast<std::size_t>(1000 + (v % 97) * 300),
                                               static_cast<char>('a' + v % 26)));
                store.flush("promotion_data");
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        auto text = platform::AtomicFile::read(dir.path() / "records/promotion_data.json");
        ASSERT_TRUE(text) << "the record vanished in round " << round;
        auto json = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << "round " << round << ": a broken record";
        long v = json.at("version").get<long>();
        std::string payload = json.at("payload").get<std::string>();
        ASSERT_EQ(payload, std::string(static_cast<std::size_t>(1000 + (v % 97) * 300),
                                       static_cast<char>('a' + v % 26)))
            << "round " << round << ": a mixed record";
        ASSERT_GE(v, lastVersion) << "round " << round << ": an older version came back";
        lastVersion = v;
    }
}

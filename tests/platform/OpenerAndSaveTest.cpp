/*
 * Tests handing addresses to an external opener and saving data through a dialog or straight into
 * a folder. Small shell scripts written into a temporary folder take the place of the desktop
 * programs, so the real process launch is exercised. Results arrive later: the tests poll the
 * opener or the worker until a file or a callback flag shows up, or a deadline passes, and then
 * compare the files on disk.
 */
#include "TempDir.h"
#include "platform/AtomicFile.h"
#include "platform/DesktopSaveDialog.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/FolderSaveDialog.h"
#include "platform/LoggingUrlOpener.h"
#include "support/LogCapture.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

// A stand-in program that writes each argument it got on a line of its own.
std::filesystem::path argumentRecorder(const std::filesystem::path& dir) {
    auto script = dir / "record-args";
    // The arguments go to a .part file that is then renamed, so args.txt appears only once it is
    // complete. The test waits for that name to exist and reads it straight away.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                          << (dir / "args.txt").string() << ".part\nmv "
                          << (dir / "args.txt").string() << ".part " << (dir / "args.txt").string()
                          << "\n";
    ::chmod(script.c_str(), 0755);
    return script;
}

// A stand-in dialog that answers with a fixed path, or exits 1 (closed) when given none.
std::filesystem::path fakeDialog(const std::filesystem::path& dir, const std::string& answer) {
    auto script = dir / "dialog";
    std::ofstream out(script);
    out << "#!/bin/sh\n";
    // The script is written anew at the same path on each call, so the answer of the latest call
    // is the one in force.
    if (answer.empty()) {
        out << "exit 1\n";
    } else {
        out << "echo '" << answer << "'\n";
    }
    out.close();
    ::chmod(script.c_str(), 0755);
    return script;
}

// Drives the worker for up to 10 s until the callback has set the flag. The flag is a plain bool,
// so this relies on callbacks running inside poll() on the calling thread. Returns the flag, false
// meaning the time ran out.
template <typename Dialog> bool pollUntil(platform::Worker& worker, Dialog&, bool& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < end) {
        worker.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done;
}

} // namespace

TEST(UrlOpener, AddressReachesTheOpenerAsOneArgumentUntouched) {
    TempDir dir;
    platform::DesktopUrlOpener opener(argumentRecorder(dir.path()).string());
    // Full of characters a shell would act on. Had one interpreted the address, it would have been
    // split over several lines of args.txt or changed, and the touch would have left a file named
    // pwned in the working directory.
    const std::string address =
        "https://example.org/a b?x=1&y=$(touch pwned);rm -rf ~ `id` \"q\" 'r' | > <";
    ASSERT_TRUE(opener.open(address));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(dir.path() / "args.txt") &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        opener.poll();
    }
    EXPECT_EQ(platform::AtomicFile::read(dir.path() / "args.txt"), address + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    // args.txt can appear before the script has exited, so the wait for the process to be counted
    // out is a separate one, under the same 5 s deadline.
    while (opener.running() > 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        opener.poll();
    }
    EXPECT_EQ(opener.running(), 0u);
}

TEST(UrlOpener, OnlyWebAndStoreAddressesAreOpened) {
    // The scheme is compared without regard to case, and an accepted scheme is not enough: the
    // https address with a line break is refused. "--help" has no scheme and could be taken for an
    // option by the program started.
    const std::pair<std::string, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=x", true},
        {"HTTP://example.org", true},
        {"market://details?id=com.example", true},
        {"itms-apps://itunes.apple.com/app/id1", true},
        {"mailto:help@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.org/\nsecond line", false},
        {"", false},
    };
    for (const auto& [address, openable] : cases) {
        EXPECT_EQ(platform::UrlOpener::isOpenable(address), openable) << address;
    }
    LogCapture log;
    platform::LoggingUrlOpener headless;
    EXPECT_TRUE(headless.open("https://example.org/more?x=1"));
    EXPECT_FALSE(headless.open("file:///etc/passwd"));
    EXPECT_EQ(log.count("[open] https://example.org/more?x=1"), 1);
    // The refused file address leaves no trace in the list of opened ones.
    EXPECT_EQ(headless.opened(), std::vector<std::string>{"https://example.org/more?x=1"});

    TempDir dir;
    // A program that cannot be started is reported by open() itself, with no poll needed.
    platform::DesktopUrlOpener missing((dir.path() / "no-such-program").string());
    EXPECT_FALSE(missing.open("https://example.org"));
}

TEST(SaveDialog, HeadlessSavesIntoTheSaveFolderOffTheGameThread) {
    TempDir dir;
    platform::Worker worker;
    platform::FolderSaveDialog dialog(worker, dir.path() / "saved");
    bool done = false;
    platform::SaveOutcome got;
    // Only the last part of the suggested name counts: "../../traceImg.jpg" ends up as
    // saved/traceImg.jpg, inside the given folder.
    dialog.save("../../traceImg.jpg", "JPEGDATA", [&](const platform::SaveOutcome& o) {
        got = o;
        done = true;
    });
    // The callback must not run within save(); it has to wait for a poll.
    EXPECT_FALSE(done);
    ASSERT_TRUE(pollUntil(worker, dialog, done));
    EXPECT_TRUE(got.saved);
    EXPECT_EQ(got.path, (dir.path() / "saved/traceImg.jpg").string());
    EXPECT_EQ(platform::AtomicFile::read(dir.path() / "saved/traceImg.jpg"), "JPEGDATA");

    platform::FolderSaveDialog nowhere(worker, "");
    // Both saves share the flag, and a leftover true would end the next wait at once.
    done = false;
    nowhere.save("traceImg.jpg", "JPEGDATA", [&](const platform::SaveOutcome& o) {
        got = o;
        done = true;
    });
    ASSERT_TRUE(pollUntil(worker, nowhere, done));
    EXPECT_FALSE(got.saved);
    EXPECT_TRUE(got.error.empty());
}

TEST(SaveDialog, DesktopDialogChoiceCancelAndPicturesFallback) {
    TempDir dir;
    platform::Worker worker;
    auto pictures = dir.path() / "Pictures";
    std::filesystem::create_directories(pictures);
    // Takes the plain name in advance, so a save that falls back to this folder has to find
    // another one.
    std::ofstream(pictures / "traceImg.jpg") << "an older picture";

    struct Case {
        const char* what;
        std::string program; // "" inside the case means: fake dialog answering answer
        std::string answer;
        bool saved;
        std::filesystem::path where;
    };
    const auto chosen = dir.path() / "chosen.jpg";
    // The order matters: the third case finds traceImg.jpg taken and writes traceImg-1.jpg, so the
    // fourth has to move on to traceImg-2.jpg.
    const Case cases[] = {
        {"dialog picks a place", "fake", chosen.string(), true, chosen},
        {"dialog closed", "fake", "", false, {}},
        {"no dialog program", (dir.path() / "missing").string(), "", true,
         pictures / "traceImg-1.jpg"},
        {"dialogs turned off", "", "", true, pictures / "traceImg-2.jpg"},
    };
    for (const auto& c : cases) {
        platform::DesktopSaveConfig config;
        config.picturesFolder = pictures;
        config.dialogProgram =
            c.program == "fake" ? fakeDialog(dir.path(), c.answer).string() : c.program;
        platform::DesktopSaveDialog dialog(worker, config);
        bool done = false;
        platform::SaveOutcome got;
        // The case's label doubles as the data saved, so reading the file back shows which case
        // wrote it.
        dialog.save("traceImg.jpg", c.what, [&](const platform::SaveOutcome& o) {
            got = o;
            done = true;
        });
        ASSERT_TRUE(pollUntil(worker, dialog, done)) << c.what;
        EXPECT_EQ(got.saved, c.saved) << c.what;
        if (c.saved) {
            EXPECT_EQ(got.path, c.where.string()) << c.what;
            EXPECT_EQ(platform::AtomicFile::read(c.where), c.what);
        }
    }
    EXPECT_EQ(platform::AtomicFile::read(pictures / "traceImg.jpg"), "an older picture");
    // Three files: the older picture and the two numbered ones. The chosen file lies outside this
    // folder, and a leftover from writing or from the closed dialog would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pictures),
                            std::filesystem::directory_iterator()),
              3);
}

// The component scenes played by the real game binary, headless: a copy of the shipped assets
// with the fixture library added, each scene run with --scene, by the robot or by an input
// script, asserting on the robot's report, the log and the display-list dump.
#include "support/SourceDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Owns one temporary folder with the assets, the game's data, the log and the reports. Everything
// in it goes when the object is destroyed.
struct HostRun {
    fs::path dir;

    HostRun() {
        // The process id keeps test programs running side by side apart; a leftover folder of the
        // same name is cleared first.
        dir = fs::temp_directory_path() / ("frosty-link-host-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(sourceDir() + "/assets", dir / "assets", fs::copy_options::recursive);
        // The prefix keeps a fixture from meeting a shipped file of the same name, which would
        // make copy_file throw.
        for (const auto& f : fs::directory_iterator(sourceDir() + "/tests/link/fixtures")) {
            fs::copy_file(f.path(),
                          dir / "assets/library" / ("zz-link-" + f.path().filename().string()));
        }
    }
    ~HostRun() { fs::remove_all(dir); }

    // Runs the game on `scene` with extra options; returns the exit status.
    int run(const std::string& scene, const std::string& options) const {
        // Emptied before each run, so nothing the game stored in one scene carries over to the
        // next.
        fs::remove_all(dir / "data");
        // The shell splits `options` into separate arguments, so one string can hold several. The
        // game's own output is thrown away, which is why the tests print the log when a run fails.
        std::string cmd = std::string(FROSTY_BIN_DIR) + "/frosty-chef --headless --assets " +
                          (dir / "assets").string() + " --data-dir " + (dir / "data").string() +
                          " --consent-server http://127.0.0.1:9 --scene " + scene + " --log " +
                          (dir / "log.txt").string() + " " + options + " >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        // A command that did not exit normally gives -1, so it cannot be taken for a success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string path(const char* name) const { return (dir / name).string(); }
    std::string log() const { return text(path("log.txt")); }
    int count(const std::string& part) const {
        std::string all = log();
        int n = 0;
        // The search goes on one character after each hit, so overlapping matches count too.
        for (auto at = all.find(part); at != std::string::npos; at = all.find(part, at + 1)) {
            ++n;
        }
        return n;
    }
    static std::string text(const std::string& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Parsing does not throw: a missing or broken file gives a discarded value, which callers can
    // test with is_discarded().
    static nlohmann::json json(const std::string& file) {
        return nlohmann::json::parse(text(file), nullptr, false);
    }
};

HostRun& host() {
    // Made on first use and shared by all tests here, so the assets are copied once per process.
    static HostRun h;
    return h;
}

// The first node of the dump with that instance name.
const nlohmann::json* find(const nlohmann::json& node, const std::string& name) {
    // Depth first, the node itself before its children in order. The result points into the given
    // dump, which must outlive it, and is null when no node has the name.
    if (node.value("name", "") == name) {
        return &node;
    }
    auto kids = node.find("children");
    if (kids == node.end()) {
        return nullptr;
    }
    for (const auto& c : *kids) {
        if (const auto* f = find(c, name)) {
            return f;
        }
    }
    return nullptr;
}

TEST(ComponentScenes, TheRobotFinishesEachFamilysScene) {
    struct Case {
        const char* scene;
        int gestures;
        std::vector<const char*> logLines;
    };
    const Case cases[] = {
        {"LkPickScene", 2, {"now suffix:1", "now suffix:2", "loop:99", "stage is null"}},
        {"LkMultiScene", 6, {"m_tar_name_list:tar_1,down_2", "ready enter_frame"}},
        {"LkButtonsScene", 1, {"go this BtnNextLink,the visible:true", "callNext : 1"}},
    };
    // The cases write to the same report and dump files, so each must be read before the next run.
    for (const auto& c : cases) {
        const auto& h = host();
        std::string report = h.path("report.json");
        ASSERT_EQ(h.run(c.scene, "--autoplay --frames 3000 --autoplay-report " + report +
                                     " --dump-tree " + h.path("dump.json")),
                  0)
            << c.scene << "\n"
            << h.log();
        auto r = HostRun::json(report);
        ASSERT_FALSE(r.is_discarded()) << c.scene;
        EXPECT_EQ(r["result"], "done") << c.scene;
        ASSERT_EQ(r["steps"].size(), 1u) << c.scene;
        // The number of gestures must match exactly, so a robot that needs an extra try fails; the
        // log lines below need only appear.
        EXPECT_EQ(r["steps"][0]["performed"].size(), static_cast<std::size_t>(c.gestures))
            << c.scene << " " << r["steps"][0]["performed"].dump();
        for (const char* line : c.logLines) {
            EXPECT_GE(h.count(line), 1) << c.scene << ": " << line;
        }
        if (std::string(c.scene) == "LkMultiScene") {
            // the last source placed was par_4__b_sou_2
            EXPECT_EQ(HostRun::json(h.path("dump.json"))["state"]["par3"], 4);
        }
    }
}

TEST(ComponentScenes, ScriptedInputMissesThenDropsAndTheSceneEndsTheStep) {
    const auto& h = host();
    // The first drag lets go at 400, 600, away from the target, and a dump records the scene at
    // that point. The second takes the same item to 650, 350, where the component asks for it, and
    // the third places the other item.
    std::string script = h.path("input.txt");
    std::ofstream(script) << "20 drag 125 125 400 600 10\n"
                             "+15 dump "
                          << h.path("miss.json")
                          << "\n"
                             "+5 drag 125 125 650 350 10\n"
                             "+40 drag 325 525 950 250 10\n";
    // Run without --autoplay, so the script's drags are what moves the items.
    ASSERT_EQ(h.run("LkPickScene",
                    "--frames 160 --input " + script + " --dump-tree " + h.path("end.json")),
              0)
        << h.log();
    auto miss = HostRun::json(h.path("miss.json"));
    ASSERT_FALSE(miss.is_discarded());
    const auto* item = find(miss["stage"], "good_1");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE((*item)["visible"].get<bool>()); // back in place after the miss
    const auto* pick = find(miss["stage"], "fix_1__sound_Yeti");
    ASSERT_NE(pick, nullptr);
    // After the miss the component must still wait and ask for the same drag, or the player could
    // not try again.
    EXPECT_TRUE((*pick)["waiting"].get<bool>());
    EXPECT_EQ((*pick)["gesture"]["text"], "drag 125,125 -> 650,350");
    EXPECT_EQ(h.count("stage is null"), 2);
    EXPECT_EQ(h.count("loop:99"), 1);
    auto end = HostRun::json(h.path("end.json"));
    EXPECT_EQ(end["step"]["index"], 3); // the scene's StepEndMC ended step 2
}

TEST(ComponentScenes, HostileNamesAndScenesRunThrough) {
    const auto& h = host();
    // A scene with badly named components: it must play through to its end on its own.
    EXPECT_EQ(h.run("LkHostileScene",
                    "--autoplay --frames 3000 --autoplay-report " + h.path("hostile.json")),
              0)
        << h.log();
    EXPECT_EQ(HostRun::json(h.path("hostile.json"))["result"], "done");
    // These lines show that the badly formed names were met and reported, not merely that the
    // scene ended.
    EXPECT_GE(h.count("the suffix_is -1"), 1);
    EXPECT_GE(h.count("DragMC the drag val is not start or stop"), 1);
}

} // namespace

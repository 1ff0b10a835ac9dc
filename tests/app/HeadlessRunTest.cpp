#include "support/SourceDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status;
    std::string log;
};

// Runs the real binary headless and returns its exit status and log.
GameRun runGame(const std::string& args, const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("frosty-headless-" + name);
    fs::create_directories(dir);
    fs::path log = dir / "log.txt";
    std::string cmd = std::string(FROSTY_BIN_DIR) + "/frosty-chef --headless --data-dir " +
                      (dir / "data").string() + " --log " + log.string() + " " + args + " 2>" +
                      (dir / "stderr.txt").string();
    int rc = std::system(cmd.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return {WEXITSTATUS(rc), text.str()};
}

TEST(HeadlessRun, TitleReachesItsLabelAndExitsZero) {
    GameRun r = runGame("--frames 90", "title");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.log.find("[title] TitleAnimation reached label 'ready' at frame 45"),
              std::string::npos)
        << r.log;
}

TEST(HeadlessRun, BackKeyLeavesTheGame) {
    fs::path script = fs::temp_directory_path() / "frosty-back.txt";
    std::ofstream(script) << "5 tap 640 520\n+3 key back\n";
    GameRun r = runGame("--frames 100 --input " + script.string(), "back");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.log.find("[host] exiting at tick 8"), std::string::npos) << r.log;
}

TEST(HeadlessRun, BadInputScriptIsAUsageError) {
    fs::path script = fs::temp_directory_path() / "frosty-bad.txt";
    // An unknown command, and pictures that cannot be written: each stops the run before it
    // starts, as a bad --screenshot does.
    for (const char* line :
         {"5 wobble\n", "5 screenshot /no/such/folder/shot.png\n", "5 screenshot shot.jpg\n"}) {
        std::ofstream(script) << line;
        GameRun r = runGame("--frames 10 --input " + script.string(), "bad");
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_EQ(r.log.find("[host] screenshot"), std::string::npos) << line;
    }
}

} // namespace

namespace {

TEST(HeadlessRun, PlayingWalksEveryStepOfTheGameInTableOrder) {
    // The robot plays each scene through input alone, whatever the scene is; the end step is
    // done by its saved picture.
    fs::path pictures = fs::temp_directory_path() / "frosty-walk-pictures";
    fs::remove_all(pictures);
    fs::create_directories(pictures);
    GameRun r = runGame("--autoplay --ad-autoclose 200 --consent-server http://127.0.0.1:9 "
                        "--save-dir " +
                            pictures.string(),
                        "walk");
    ASSERT_EQ(r.status, 0) << r.log;
    std::vector<int> asked;
    std::istringstream lines(r.log);
    std::string line;
    const std::string prefix = "根据ID返回当前类  ";
    while (std::getline(lines, line)) {
        if (line.rfind(prefix, 0) == 0) {
            asked.push_back(std::stoi(line.substr(prefix.size())));
        }
    }
    std::vector<int> want;
    for (int i = 0; i < 32; ++i) {
        want.push_back(i);
    }
    // The run ends once step 31 is done (its picture saved); a move on from it may still be
    // logged.
    ASSERT_GE(asked.size(), want.size()) << r.log;
    asked.resize(want.size());
    EXPECT_EQ(asked, want) << r.log;
    EXPECT_NE(r.log.find("[steps] step 1 GameStep1"), std::string::npos);
    EXPECT_NE(r.log.find("[steps] step 22 GameStep1"), std::string::npos);
}

} // namespace

namespace {

nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(HeadlessRun, SceneRunsAsTheStepsSceneWithPresetState) {
    fs::path dir = fs::temp_directory_path() / "frosty-headless-scene";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path script = dir / "script.txt";
    std::ofstream(script) << "10 dump " << (dir / "early.json").string() << "\n";
    GameRun r =
        runGame("--frames 20 --scene LoadBar --step 4 --state par0=5,select_bow=2 --input " +
                    script.string() + " --dump-tree " + (dir / "end.json").string(),
                "scene");
    ASSERT_EQ(r.status, 0) << r.log;
    for (const char* name : {"early.json", "end.json"}) {
        auto doc = readJson(dir / name);
        ASSERT_TRUE(doc.is_object()) << name;
        EXPECT_EQ(doc["step"]["index"], 4) << name;
        EXPECT_EQ(doc["state"]["par0"], 5);
        EXPECT_EQ(doc["state"]["par1"], 3); // the root's first choices stay
        EXPECT_EQ(doc["state"]["select_bow"], 2);
        const auto& main = doc["stage"]["children"][0]["children"][0];
        ASSERT_EQ(main["name"], "main");
        EXPECT_EQ(main["frame"], 5);
        bool found = false;
        for (const auto& c : main["children"]) {
            found = found || (c["name"] == "stepMC" && c["symbol"] == "LoadBar");
        }
        EXPECT_TRUE(found) << name;
    }
    EXPECT_EQ(readJson(dir / "early.json")["tick"], 9); // ticks run before tick 10's input
    EXPECT_EQ(r.log.find("[preloader] progress"), std::string::npos) << "the preloader ran";
}

TEST(HeadlessRun, UnknownSceneIsAUsageErrorThatWritesNothing) {
    fs::path dir = fs::temp_directory_path() / "frosty-headless-nosuch";
    fs::remove_all(dir);
    GameRun r = runGame("--frames 5 --scene NoSuchScene", "nosuch");
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(fs::exists(dir / "data"));
}

} // namespace

namespace {

TEST(HeadlessRun, AutoplayEndsWithTheStepOrAsStuck) {
    struct Case {
        const char* args;
        int status;
        const char* result;
    };
    for (const Case& c : {Case{"--step 7 --scene PlaceholderScene", 0, "done"},
                          Case{"--scene LoadBar", 3, "stuck"}}) {
        fs::path dir = fs::temp_directory_path() / "frosty-headless-robot";
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::path report = dir / "report.json";
        GameRun r = runGame(
            std::string("--autoplay ") + c.args + " --autoplay-report " + report.string(), "robot");
        EXPECT_EQ(r.status, c.status) << c.args;
        auto doc = readJson(report);
        ASSERT_TRUE(doc.is_object()) << c.args;
        EXPECT_EQ(doc["result"], c.result) << c.args;
        ASSERT_EQ(doc["steps"].size(), 1u) << c.args;
        const auto& step = doc["steps"][0];
        EXPECT_EQ(step["result"], c.result);
        EXPECT_EQ(step["class"], "GameStep_null");
        // Every tick of the step is timed; the 95th percentile lies within the worst.
        const auto& frames = step["frame_ms"];
        ASSERT_TRUE(frames.is_object()) << c.args;
        EXPECT_EQ(frames["frames"], step["ticks"]) << c.args;
        EXPECT_LE(frames["p95"].get<double>(), frames["worst"].get<double>());
        EXPECT_GT(frames["worst"].get<double>(), 0.0);
        if (c.status == 0) {
            EXPECT_EQ(step["index"], 7);
            EXPECT_EQ(step["scene"], "PlaceholderScene");
            EXPECT_EQ(step["gestures"], 1);
        } else {
            EXPECT_EQ(step["scene"], "LoadBar");
            EXPECT_GE(step["ticks"].get<long>(), 1800);
            ASSERT_TRUE(step["screenshot"].is_string());
            EXPECT_TRUE(fs::exists(step["screenshot"].get<std::string>()));
        }
    }
}

// Played on its own, the end step is done by its saved picture, as in the whole game.
TEST(HeadlessRun, AutoplayEndStepEndsWithItsSavedPicture) {
    fs::path dir = fs::temp_directory_path() / "frosty-headless-end";
    fs::remove_all(dir);
    fs::create_directories(dir / "saved");
    fs::path report = dir / "report.json";
    GameRun r = runGame("--autoplay --step 31 --save-dir " + (dir / "saved").string() +
                            " --autoplay-report " + report.string(),
                        "end");
    EXPECT_EQ(r.status, 0);
    auto doc = readJson(report);
    ASSERT_TRUE(doc.is_object());
    ASSERT_EQ(doc["steps"].size(), 1u);
    EXPECT_EQ(doc["steps"][0]["class"], "EndStep");
    EXPECT_EQ(doc["steps"][0]["result"], "done");
    EXPECT_TRUE(fs::exists(dir / "saved" / "traceImg.jpg"));
}

} // namespace

namespace {

TEST(HeadlessRun, RecordingWritesAPictureEveryNTicks) {
    fs::path dir = fs::temp_directory_path() / "frosty-headless-record";
    fs::remove_all(dir);
    fs::path frames = dir / "frames";
    GameRun r = runGame("--frames 10 --record-every 4 --record " + frames.string(), "record");
    ASSERT_EQ(r.status, 0) << r.log;
    std::vector<std::string> names;
    for (const auto& f : fs::directory_iterator(frames)) {
        names.push_back(f.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"frame-000004.png", "frame-000008.png"}));
    std::ifstream png(frames / "frame-000004.png", std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

} // namespace

namespace {

// The game's assets with one more library file: a scene made of real components.
fs::path assetsWith(const std::string& fixture, const std::string& name) {
    fs::path real = fs::path(sourceDir()) / "assets";
    fs::path dir = fs::temp_directory_path() / ("frosty-assets-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir / "library");
    for (const auto& entry : fs::directory_iterator(real)) {
        if (entry.path().filename() != "library") {
            fs::create_symlink(entry.path(), dir / entry.path().filename());
        }
    }
    for (const auto& entry : fs::directory_iterator(real / "library")) {
        fs::copy_file(entry.path(), dir / "library" / entry.path().filename());
    }
    fs::copy_file(fs::path(sourceDir()) / "tests/app/fixtures" / fixture,
                  dir / "library" / fixture);
    return dir;
}

TEST(HeadlessRun, RobotCarriesARealComponentsItemAndTheSceneEnds) {
    fs::path assets = assetsWith("robot-scene.json", "robot");
    fs::path report = assets / "report.json";
    GameRun r = runGame("--assets " + assets.string() +
                            " --scene RobotScene --autoplay --autoplay-report " + report.string(),
                        "robot-scene");
    ASSERT_EQ(r.status, 0) << r.log;
    auto doc = readJson(report);
    ASSERT_EQ(doc["steps"].size(), 1u);
    const auto& step = doc["steps"][0];
    EXPECT_EQ(step["result"], "done");
    EXPECT_EQ(step["scene"], "RobotScene");
    ASSERT_EQ(step["gestures"], 1) << step;
    EXPECT_EQ(step["performed"][0].get<std::string>().rfind("drag ", 0), 0u) << step;
}

} // namespace

// The step classes and scene clips played by the real game binary, headless: a copy of the
// shipped assets with the step and scene fixtures added (their symbols renamed so they sit
// beside the shipped ones), each run with --step/--scene and an input script, asserting on the
// display-list dump, the shared state and the log.
#include "reel/Image.h"
#include "support/SourceDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every symbol of the fixture library and every reference to one gets `prefix`.
void renameSymbols(json& node, const json& names, const std::string& prefix) {
    if (node.is_object()) {
        for (auto& [key, value] : node.items()) {
            if (key == "symbol" && value.is_string() && names.contains(value.get<std::string>())) {
                value = prefix + value.get<std::string>();
            } else {
                renameSymbols(value, names, prefix);
            }
        }
    } else if (node.is_array()) {
        for (auto& v : node) {
            renameSymbols(v, names, prefix);
        }
    }
}

struct StepRun {
    fs::path dir;

    StepRun() {
        dir = fs::temp_directory_path() / ("frosty-step-runs-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(sourceDir() + "/assets", dir / "assets", fs::copy_options::recursive);
        addFixture("tests/steps/fixtures/stepscenes.json", "Rs");
        addFixture("tests/shell/fixtures/scenes.json", "Rc");
    }
    ~StepRun() { fs::remove_all(dir); }

    void addFixture(const std::string& file, const std::string& prefix) const {
        json lib = json::parse(text(sourceDir() + "/" + file));
        json names = json::object();
        json renamed = json::object();
        for (auto& [name, symbol] : lib["symbols"].items()) {
            names[name] = true;
            renamed[prefix + name] = symbol;
        }
        renameSymbols(renamed, names, prefix);
        lib["symbols"] = renamed;
        std::ofstream(dir / "assets/library" /
                      ("zz-" + prefix + "-" + fs::path(file).filename().string()))
            << lib.dump(1);
    }

    // A fresh data folder, with the consent record `pubEU` when `consent` is given.
    void freshData(const std::optional<json>& consent = std::nullopt) const {
        fs::remove_all(dir / "data");
        if (consent) {
            fs::create_directories(dir / "data/records");
            std::ofstream(dir / "data/records/pubEU.json") << consent->dump();
        }
    }
    // Runs the game with `options` and the input script `script`; returns the exit status.
    int run(const std::string& options, const std::string& script, int frames) const {
        std::ofstream(path("input.txt")) << script;
        std::string cmd = std::string(FROSTY_BIN_DIR) + "/frosty-chef --headless --assets " +
                          (dir / "assets").string() + " --data-dir " + (dir / "data").string() +
                          " --consent-server http://127.0.0.1:9 --ads unsupported --log " +
                          path("log.txt") + " --frames " + std::to_string(frames) + " --input " +
                          path("input.txt") + " " + options + " >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string log() const { return text(path("log.txt")); }
    int count(const std::string& part) const {
        std::string all = log();
        int n = 0;
        for (auto at = all.find(part); at != std::string::npos; at = all.find(part, at + 1)) {
            ++n;
        }
        return n;
    }
    json dump(const std::string& name) const {
        return json::parse(text(path(name)), nullptr, false);
    }
};

StepRun& host() {
    static StepRun h;
    return h;
}

// The first node named `name`, anywhere below `node`.
const json* find(const json& node, const std::string& name) {
    if (node.value("name", "") == name) {
        return &node;
    }
    if (auto kids = node.find("children"); kids != node.end()) {
        for (const auto& c : *kids) {
            if (const auto* f = find(c, name)) {
                return f;
            }
        }
    }
    return nullptr;
}

// A dotted path of instance names: the first found anywhere, the rest as children in turn.
const json* at(const json& dump, const std::string& path) {
    std::stringstream parts(path);
    std::string part;
    std::getline(parts, part, '.');
    const json* node = find(dump["stage"], part);
    while (node != nullptr && std::getline(parts, part, '.')) {
        const json* next = nullptr;
        if (auto kids = node->find("children"); kids != node->end()) {
            for (const auto& c : *kids) {
                if (c.value("name", "") == part) {
                    next = &c;
                    break;
                }
            }
        }
        node = next;
    }
    return node;
}

int frame(const json& dump, const std::string& path) {
    const json* n = at(dump, path);
    return n != nullptr ? n->value("frame", 0) : 0;
}

// "tap X Y" at the centre of what `path` draws.
std::string tapOn(const json& dump, const std::string& path) {
    const json* n = at(dump, path);
    if (n == nullptr) {
        ADD_FAILURE() << "no " << path << " in the dump";
        return "tap 0 0";
    }
    const auto& b = (*n)["bounds"];
    return "tap " + std::to_string(b[0].get<double>() + b[2].get<double>() / 2) + " " +
           std::to_string(b[1].get<double>() + b[3].get<double>() / 2);
}

// The dump of a run that only looks: where things are once the step has started.
json layout(const std::string& options, int tick = 30) {
    const auto& h = host();
    h.freshData();
    EXPECT_EQ(
        h.run(options, std::to_string(tick) + " dump " + h.path("layout.json") + "\n", tick + 1), 0)
        << options << "\n"
        << h.log();
    return h.dump("layout.json");
}

TEST(StepRuns, TheFourthBaseNeedsAStoredAgeOverThirteen) {
    const auto& h = host();
    struct Case {
        const char* what;
        std::optional<json> consent;
        bool fourth;
    };
    const Case cases[] = {
        {"none", std::nullopt, false},
        {"13", json{{"level", {{"int_agree", 1}, {"int_age", 13}}}}, false},
        {"14", json{{"level", {{"int_agree", 1}, {"int_age", 14}}}}, true},
        // the store reads a number-typed value that is no number as 0
        {"unreadable", json{{"level", {{"int_agree", 1}, {"int_age", "soon"}}}}, false},
    };
    json where = layout("--step 1 --state par0=1");
    ASSERT_FALSE(where.is_discarded());
    ASSERT_EQ(where["step"]["index"], 1);
    std::string tapFourth = tapOn(where, "mc_4");
    for (const Case& c : cases) {
        h.freshData(c.consent);
        ASSERT_EQ(h.run("--step 1 --state par0=1",
                        "30 dump " + h.path("before.json") + "\n" + "+2 " + tapFourth + "\n" +
                            "+5 dump " + h.path("after.json") + "\n",
                        40),
                  0)
            << c.what << "\n"
            << h.log();
        auto before = h.dump("before.json");
        ASSERT_FALSE(before.is_discarded()) << c.what;
        for (int n = 1; n <= 3; ++n) {
            const json* base = at(before, "mc_" + std::to_string(n));
            ASSERT_NE(base, nullptr) << c.what << " mc_" << n;
            EXPECT_TRUE((*base)["visible"].get<bool>()) << c.what << " mc_" << n;
        }
        EXPECT_EQ((*at(before, "mc_4"))["visible"].get<bool>(), c.fourth) << c.what;
        auto after = h.dump("after.json");
        EXPECT_EQ(after["state"]["par0"], c.fourth ? 4 : 1) << c.what;
        EXPECT_EQ(after["step"]["index"], c.fourth ? 2 : 1) << c.what; // the choice ends it
        EXPECT_EQ(h.count("[GameStep1] base 4"), c.fourth ? 1 : 0) << c.what;
    }
}

TEST(StepRuns, TheChosenBowlIsKeptAndShownByTheNextStep) {
    const auto& h = host();
    json where = layout("--step 27 --scene RsBowlScene");
    ASSERT_FALSE(where.is_discarded());
    EXPECT_EQ(frame(where, "stepMC"), 3); // held at step1 for the choice
    h.freshData();
    ASSERT_EQ(h.run("--step 27 --scene RsBowlScene",
                    "32 " + tapOn(where, "stepMC.btn_4") + "\n+2 " + tapOn(where, "stepMC.btn_2") +
                        "\n+40 dump " + h.path("after.json") + "\n",
                    80),
              0)
        << h.log();
    auto after = h.dump("after.json");
    EXPECT_EQ(after["state"]["select_bow"], 4); // the second tap came too late
    EXPECT_EQ(after["step"]["index"], 28);      // the scene's last frame ended the step

    // The kept choice carried into the next step's scene, and a stray one clamped.
    int kept = after["state"]["select_bow"].get<int>();
    for (auto [bowl, shown] : {std::pair{kept, 4}, std::pair{9, 6}}) {
        h.freshData();
        ASSERT_EQ(
            h.run("--step 28 --scene RsBowlShowScene --state select_bow=" + std::to_string(bowl),
                  "30 dump " + h.path("show.json") + "\n", 31),
            0)
            << h.log();
        auto show = h.dump("show.json");
        EXPECT_EQ(frame(show, "stepMC.tarMC"), shown) << bowl;
        EXPECT_FALSE((*at(show, "stepMC"))["playing"].get<bool>()) << bowl;
    }
    EXPECT_EQ(h.count("select_bow = 9 is outside its frames 1 to 6"), 1);
}

TEST(StepRuns, DecorationPagesWrapResetAndShowEndsTheStep) {
    const auto& h = host();
    const std::string options = "--step 30 --scene RsDecorScene --state index2=5";
    json where = layout(options);
    ASSERT_FALSE(where.is_discarded());
    auto previews = [](const json& d) {
        std::vector<int> f;
        for (int n = 1; n <= 4; ++n) {
            f.push_back(
                frame(d, "stepMC.rightMC.tar_mc_" + std::to_string(n) + (n == 3 ? ".mc" : "")));
        }
        return f;
    };
    EXPECT_EQ(previews(where), (std::vector<int>{1, 1, 7, 1})); // index2 reset when it starts
    auto tap = [&](const std::string& path) { return "+2 " + tapOn(where, path) + "\n"; };
    auto dump = [&](const std::string& name) { return "+1 dump " + h.path(name) + "\n"; };
    // Items sit at the same places on every page: those of the first page stand for all.
    std::string script = "32 dump " + h.path("start.json") + "\n" + tap("stepMC.leftMC.btnLeft") +
                         dump("left.json") + tap("stepMC.leftMC.btnRight") + dump("right.json") +
                         tap("stepMC.leftMC.btn2") + tap("stepMC.leftMC.sourceMC_1.mc_3") +
                         tap("stepMC.leftMC.btn3") + tap("stepMC.leftMC.sourceMC_1.mc_2") +
                         dump("chosen.json") + tap("btn_reset") + dump("reset.json") +
                         tap("stepMC.leftMC.sourceMC_1.mc_3") + tap("btn_show") + "+5 dump " +
                         h.path("shown.json") + "\n";
    h.freshData();
    ASSERT_EQ(h.run(options, script, 90), 0) << h.log();
    EXPECT_EQ(frame(h.dump("left.json"), "stepMC.leftMC.sourceMC_1"), 3);  // page 1 to the last
    EXPECT_EQ(frame(h.dump("right.json"), "stepMC.leftMC.sourceMC_1"), 1); // and back
    auto chosen = h.dump("chosen.json");
    EXPECT_EQ(frame(chosen, "stepMC.leftMC"), 3);
    EXPECT_EQ(previews(chosen), (std::vector<int>{1, 3, 2, 1}));
    EXPECT_EQ(previews(h.dump("reset.json")), (std::vector<int>{1, 1, 7, 1}));
    auto shown = h.dump("shown.json");
    EXPECT_EQ(shown["step"]["index"], 31); // show sent the game on
    for (auto [key, value] : {std::pair{"index1", 1}, std::pair{"index2", 1},
                              std::pair{"index3", 3}, std::pair{"index4", 1}}) {
        EXPECT_EQ(shown["state"][key], value) << key;
    }

    // The end step shows the decoration carried over.
    std::string carried;
    for (int n = 1; n <= 4; ++n) {
        std::string key = "index" + std::to_string(n);
        carried += (n > 1 ? "," : "") + key + "=" + std::to_string(shown["state"][key].get<int>());
    }
    h.freshData();
    ASSERT_EQ(h.run("--step 31 --scene RsEndScene --state " + carried,
                    "30 dump " + h.path("end.json") + "\n", 31),
              0)
        << h.log();
    auto end = h.dump("end.json");
    std::vector<int> ends;
    for (int n = 1; n <= 4; ++n) {
        ends.push_back(frame(end, "stepMC.tar_mc_" + std::to_string(n) + (n == 3 ? ".mc" : "")));
    }
    EXPECT_EQ(ends, (std::vector<int>{1, 1, 3, 1}));
}

TEST(StepRuns, AStepWhoseSceneLacksItsPartsLogsAndStillGoesOn) {
    const auto& h = host();
    struct Case {
        int step;
        const char* line;
        bool endsByItself; // a cooking scene's last frame ends its step; others wait for skip
    };
    const Case cases[] = {
        {27, "[steps] stepMC has no label 'step1' to hook", true},
        {30, "[GameStep9] the scene has no leftMC; the skip button is the way on", false},
    };
    for (const Case& c : cases) {
        std::string options = "--step " + std::to_string(c.step) + " --scene RsBareScene";
        json where = layout(options);
        ASSERT_FALSE(where.is_discarded());
        EXPECT_EQ(h.count(c.line), 1) << c.step;
        if (c.endsByItself) {
            EXPECT_EQ(where["step"]["index"], c.step + 1);
            continue;
        }
        EXPECT_EQ(where["step"]["index"], c.step);
        h.freshData();
        ASSERT_EQ(h.run(options,
                        "32 " + tapOn(where, "btn_skip") + "\n+5 dump " + h.path("on.json") + "\n",
                        40),
                  0)
            << h.log();
        EXPECT_EQ(h.dump("on.json")["step"]["index"], c.step + 1);
    }
}

TEST(StepRuns, ALayerChoiceShowsTheStoredLayerAndRewritesItsKey) {
    const auto& h = host();
    struct Case {
        int stored;
        int par5;
        std::vector<int> layers; // mc_mc_11, mc_mc_12, mc_mc_13
        const char* line;
    };
    const Case cases[] = {
        {12, 3, {1, 2, 1}, "find the select,the select_par:12"},
        {99, 99, {1, 1, 1}, "find the select has error,the select_par:99"},
    };
    for (const Case& c : cases) {
        h.freshData();
        ASSERT_EQ(
            h.run("--step 2 --scene RcLayerScene --state par2=3,par5=" + std::to_string(c.stored),
                  "200 dump " + h.path("layer.json") + "\n", 210),
            0)
            << h.log();
        auto d = h.dump("layer.json");
        ASSERT_FALSE(d.is_discarded());
        const json* scene = at(d, "stepMC");
        ASSERT_NE(scene, nullptr);
        EXPECT_FALSE((*scene)["playing"].get<bool>()) << c.stored; // it waits at its stop
        EXPECT_EQ(d["state"]["par5"], c.par5) << c.stored;
        std::vector<int> layers;
        for (int n = 11; n <= 13; ++n) {
            layers.push_back(frame(d, "stepMC.mc_mc_" + std::to_string(n) + "__par_par" +
                                          (n == 11   ? "4"
                                           : n == 12 ? "2"
                                                     : "3")));
        }
        EXPECT_EQ(layers, c.layers) << c.stored;
        EXPECT_EQ(h.count(c.line), 1) << c.stored;
    }
}

// The erase mask: a rub that leaves the cover and comes back draws no line across the outside
// stretch, checked on the stage picture.
TEST(StepRuns, ARubThatLeavesTheCoverAndComesBackDrawsNothingOutside) {
    const auto& h = host();
    const std::string options = "--step 2 --scene RcEraseFix";
    json where = layout(options);
    ASSERT_FALSE(where.is_discarded());
    const json* cover = at(where, "stepMC.maskee");
    ASSERT_NE(cover, nullptr);
    double x0 = (*cover)["bounds"][0].get<double>();
    double y0 = (*cover)["bounds"][1].get<double>();
    auto pt = [&](double x, double y) {
        return std::to_string(x0 + x) + " " + std::to_string(y0 + y);
    };
    std::string script = "32 down " + pt(50, 200) + "\n+1 move " + pt(100, 200) + "\n+1 move " +
                         pt(100, 50) + "\n+1 move " + pt(100, -50) + "\n+1 move " + pt(300, -50) +
                         "\n+1 move " + pt(300, 50) + "\n+1 move " + pt(350, 50) + "\n+1 up " +
                         pt(350, 200) + "\n+2 screenshot " + h.path("rubbed.png") + "\n";
    h.freshData();
    ASSERT_EQ(h.run(options, script, 50), 0) << h.log();
    auto picture = reel::Image::decode(text(h.path("rubbed.png")));
    ASSERT_TRUE(picture);
    auto covered = [&](double x, double y) {
        return (picture->pixel(static_cast<int>(x0 + x), static_cast<int>(y0 + y)) & 0xFFFFFFu) ==
               0xBFE6F7u;
    };
    EXPECT_TRUE(covered(200, 300));  // never touched
    EXPECT_FALSE(covered(75, 200));  // rubbed away
    EXPECT_FALSE(covered(100, 120)); // along the stroke
    EXPECT_FALSE(covered(325, 50));  // after coming back
    EXPECT_TRUE(covered(200, 50));   // the outside stretch drew no line
}

// The robot finishes each step's wait through input alone, as a player would.
TEST(StepRuns, TheRobotFinishesEachStepsWait) {
    const auto& h = host();
    struct Case {
        const char* options;
        std::size_t gestures;
        const char* key; // a choice the robot's input left in the shared state
        int value;
    };
    const Case cases[] = {
        {"--step 0 --scene RsTitleScene", 1, nullptr, 0},
        {"--step 1", 1, "par0", 2},                            // seed 1 chooses the second base
        {"--step 27 --scene RsBowlScene", 1, "select_bow", 3}, // and the third bowl
        {"--step 30 --scene RsDecorScene", 12, "index3", 1},   // the first item of each page
        {"--step 31 --scene RsEndScene", 1, nullptr, 0},
    };
    for (const Case& c : cases) {
        h.freshData();
        fs::remove_all(h.dir / "save");
        fs::create_directories(h.dir / "save");
        ASSERT_EQ(h.run(std::string(c.options) + " --autoplay --autoplay-report " +
                            h.path("report.json") + " --dump-tree " + h.path("end.json") +
                            " --save-dir " + h.path("save"),
                        "", 3000),
                  0)
            << c.options << "\n"
            << h.log();
        auto r = h.dump("report.json");
        ASSERT_FALSE(r.is_discarded()) << c.options;
        EXPECT_EQ(r["result"], "done") << c.options;
        ASSERT_EQ(r["steps"].size(), 1u) << c.options;
        EXPECT_EQ(r["steps"][0]["performed"].size(), c.gestures)
            << c.options << " " << r["steps"][0]["performed"].dump();
        if (c.key != nullptr) {
            EXPECT_EQ(h.dump("end.json")["state"][c.key], c.value) << c.options;
        }
    }
    // The end step's save: the stage's picture through the save dialog.
    auto saved = reel::Image::decode(text(h.dir / "save/traceImg.jpg"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width(), 1280);
    EXPECT_EQ(saved->height(), 768);
}

// Scene clips' frame scripts as the real host plays them: clip paths that find nothing are
// logged and skipped, and a variety clip follows the length of its host.
TEST(StepRuns, SceneScriptsRunOnTheirFrames) {
    const auto& h = host();
    struct Case {
        const char* options;
        const char* path;
        int frame;
        const char* line; // a log line of the run, or null
        int times;
    };
    const Case cases[] = {
        // each path that finds nothing, at each of its frames: 1, 20, 21 and 37
        {"--scene RcServeFix --state par2=5,par4=3", "stepMC.mc22", 5, "the mc is not exist", 8},
        {"--scene RcServeFix --state par2=5,par4=3", "stepMC", 139, "select_par5", 1},
        {"--scene RcVarietyHost", "stepMC.v", 3, nullptr, 0}, // 12 mod 5, + 1
    };
    for (const Case& c : cases) {
        h.freshData();
        ASSERT_EQ(h.run(c.options, "160 dump " + h.path("scene.json") + "\n", 161), 0)
            << c.options << "\n"
            << h.log();
        auto d = h.dump("scene.json");
        ASSERT_FALSE(d.is_discarded()) << c.options;
        EXPECT_EQ(frame(d, c.path), c.frame) << c.options << " " << c.path;
        if (c.line != nullptr) {
            EXPECT_EQ(h.count(c.line), c.times) << c.options;
        }
    }
}

} // namespace

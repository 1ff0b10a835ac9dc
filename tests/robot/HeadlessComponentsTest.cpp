// The real binary, headless, on a small clip library of its own: a scene that chains a tap, a
// trace, a shake, a tilt and a choice, played by a scripted input file.
#include "support/SourceDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The scene clip's node in a display-list dump.
const nlohmann::json* sceneNode(const nlohmann::json& node) {
    if (node.contains("symbol") && node["symbol"] == "E2eScene") {
        return &node;
    }
    if (!node.contains("children")) {
        return nullptr;
    }
    for (const auto& child : node["children"]) {
        if (const auto* found = sceneNode(child)) {
            return found;
        }
    }
    return nullptr;
}

TEST(HeadlessComponents, ScriptedInputPlaysTheSceneThroughEveryGesture) {
    fs::path dir = fs::temp_directory_path() / ("frosty-components-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string assets = sourceDir() + "/tests/robot/assets";
    fs::path script = dir / "input.txt";
    std::ofstream(script) << read(assets + "/input.txt") << "+5 dump "
                          << (dir / "end.json").string() << "\n";
    std::string cmd = std::string(FROSTY_BIN_DIR) + "/frosty-chef --headless --assets " + assets +
                      " --data-dir " + (dir / "data").string() + " --log " +
                      (dir / "log.txt").string() + " --input " + script.string() +
                      " --frames 60 2>" + (dir / "stderr.txt").string();
    int rc = std::system(cmd.c_str());
    std::string log = read(dir / "log.txt");
    ASSERT_EQ(WEXITSTATUS(rc), 0) << read(dir / "stderr.txt") << log;
    EXPECT_NE(log.find("tilt play"), std::string::npos) << log;
    auto dump = nlohmann::json::parse(read(dir / "end.json"), nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["state"].value("par5", 0), 2); // the second button was chosen
    const auto* scene = sceneNode(dump["stage"]);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ((*scene)["frame"], 6); // every gesture handed the scene on to its last frame
    fs::remove_all(dir);
}

} // namespace

#include "TestPaths.h"
#include "XvfbDisplay.h"
#include "reel/Image.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path scratch(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("render-hosts-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir / name;
}

// A PNG of the stage: the right size and not one flat colour.
void expectStagePicture(const std::string& file) {
    auto img = reel::Image::decode(readFile(file));
    ASSERT_TRUE(img) << file;
    EXPECT_EQ(img->width(), 1280);
    EXPECT_EQ(img->height(), 768);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < img->height(); y += 7) {
        for (int x = 0; x < img->width(); x += 7) {
            colours.insert(img->color(x, y));
        }
    }
    EXPECT_GT(colours.size(), 20u) << file << " looks blank";
}

TEST(Hosts, HeadlessScreenshotShowsTheTitle) {
    std::string shot = scratch("headless.png").string();
    std::string cmd = binary("frosty-chef") + " --headless --frames 60 --data-dir " +
                      scratch("headless-data").string() + " --log " +
                      scratch("headless.log").string() + " --screenshot " + shot;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    expectStagePicture(shot);
}

TEST(Hosts, ReelViewDrawsFramesAndContactSheets) {
    struct Case {
        std::string args;
        int status, width, height;
    };
    const Case cases[] = {
        {"--symbol TitleAnimation --frame 45 --size 640x384", 0, 640, 384},
        // Frames 1, 31 and 61 in a 2 × 2 sheet, each cell 24 units taller for its label.
        {"--symbol TitleAnimation --every 30 --names --size 320x192", 0, 640, 432},
        {"--symbol BtnSound --size 200x200", 0, 200, 200},
        {"--symbol NoSuchSymbol", 1, 0, 0},
        {"--symbol TitleAnimation --frame 500", 1, 0, 0},
        {"--symbol TitleAnimation --size 0x10", 1, 0, 0},
    };
    for (const auto& c : cases) {
        std::string out = scratch("view.png").string();
        fs::remove(out);
        std::string cmd = binary("reel-view") + " --assets " + sourceDir() + "/assets " + c.args +
                          " --out " + out + " > /dev/null 2>&1";
        int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc)) << c.args;
        EXPECT_EQ(WEXITSTATUS(rc), c.status) << c.args;
        if (c.status != 0) {
            EXPECT_FALSE(fs::exists(out)) << c.args;
            continue;
        }
        auto img = reel::Image::decode(readFile(out));
        ASSERT_TRUE(img) << c.args;
        EXPECT_EQ(img->width(), c.width) << c.args;
        EXPECT_EQ(img->height(), c.height) << c.args;
    }
}

// The window host under Xvfb: a click and keys sent through the window system arrive as
// pointer events in stage units and as the menu and back keys.
TEST(Hosts, WindowHostTakesClicksAndKeysFromTheWindowSystem) {
    XvfbDisplay display;
    if (!display.available()) {
        if (display.why().find("not installed") != std::string::npos) {
            GTEST_SKIP() << display.why();
        }
        FAIL() << display.why();
    }
    std::string log = scratch("window.log").string(), shot = scratch("window.png").string();
    std::string errors = scratch("window.stderr").string();
    std::string env = "DISPLAY=" + display.name();
    pid_t pid = fork();
    if (pid == 0) {
        if (std::freopen(errors.c_str(), "w", stderr) == nullptr) {
            _exit(126);
        }
        std::string exe = binary("frosty-chef");
        std::string data = scratch("window-data").string();
        char* const argv[] = {const_cast<char*>(exe.c_str()),  const_cast<char*>("--data-dir"),
                              const_cast<char*>(data.c_str()), const_cast<char*>("--log"),
                              const_cast<char*>(log.c_str()),  const_cast<char*>("--screenshot"),
                              const_cast<char*>(shot.c_str()), nullptr};
        setenv("DISPLAY", display.name().c_str(), 1);
        execv(exe.c_str(), argv);
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    auto waitFor = [&](const std::string& text) {
        for (int i = 0; i < 300; ++i) {
            if (readFile(log).find(text) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    };
    auto xdotool = [&](const std::string& args) {
        std::string cmd = env + " xdotool " + args;
        return std::system(cmd.c_str());
    };
    bool opened = waitFor("[window] open");
    EXPECT_TRUE(opened) << readFile(log);
    if (opened) {
        std::string win = "$(" + env + " xdotool search --sync --name 'Frosty Chef' | head -1)";
        // Half the stage's size: window pixels map to stage units at twice their value.
        EXPECT_EQ(xdotool("windowsize --sync " + win + " 640 384"), 0);
        EXPECT_TRUE(waitFor("[window] size 640x384"));
        EXPECT_EQ(xdotool("mousemove --window " + win + " 320 192 click 1"), 0);
        EXPECT_TRUE(waitFor("[window] pointer down at 640 384")) << readFile(log);
        EXPECT_TRUE(waitFor("[window] pointer up at 640 384"));
        EXPECT_EQ(xdotool("windowfocus --sync " + win), 0);
        EXPECT_EQ(xdotool("key --window " + win + " F1"), 0);
        EXPECT_TRUE(waitFor("[window] key menu")) << readFile(log);
        // Full screen without a window manager: the window really covers the display, and
        // the picture is drawn at that size; a second F11 brings the window back.
        EXPECT_EQ(xdotool("key --window " + win + " F11"), 0);
        EXPECT_TRUE(waitFor("[window] full screen on: 1600x1000, drawing at 1600x1000"))
            << readFile(log);
        std::string geometry = scratch("geometry.txt").string();
        xdotool("getwindowgeometry " + win + " > " + geometry);
        EXPECT_NE(readFile(geometry).find("Geometry: 1600x1000"), std::string::npos)
            << readFile(geometry);
        EXPECT_EQ(xdotool("key --window " + win + " F11"), 0);
        EXPECT_TRUE(waitFor("[window] full screen off: 640x384, drawing at 640x384"))
            << readFile(log);
        EXPECT_EQ(xdotool("key --window " + win + " Escape"), 0);
        EXPECT_TRUE(waitFor("[host] back key: leaving the game")) << readFile(log);
    }
    int status = -1;
    for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the window host did not leave on the back key";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(log);
    expectStagePicture(shot);
    // A new user's console: no lines of the sound libraries looking for a device, no list of
    // the leak checker's suppressions.
    const std::string console = readFile(errors);
    EXPECT_EQ(console.find("ALSA lib"), std::string::npos) << console;
    EXPECT_EQ(console.find("Suppressions used"), std::string::npos) << console;
}

} // namespace

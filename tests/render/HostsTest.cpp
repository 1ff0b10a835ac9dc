#include "TestPaths.h"
#include "XvfbDisplay.h"
#include "reel/Image.h"

#include <algorithm>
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
#include <utility>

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
        {"--art hand_point --size 256x256", 0, 256, 256},
        // Every bad value is a usage error alike.
        {"--symbol NoSuchSymbol", 2, 0, 0},
        {"--symbol hand_point", 2, 0, 0}, // art, not a symbol
        {"--art NoSuchArt", 2, 0, 0},
        {"--symbol TitleAnimation --frame 500", 2, 0, 0},
        {"--symbol TitleAnimation --size 0x10", 2, 0, 0},
        {"--symbol TitleAnimation --size 0x0", 2, 0, 0},
        {"--symbol TitleAnimation --size 10x", 2, 0, 0},
        {"--symbol TitleAnimation --frame 2 --every 3", 2, 0, 0},
        {"--symbol TitleAnimation --art hand_point", 2, 0, 0},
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
    // Without --out nothing is written where the tool happens to run.
    fs::path here = scratch("no-out");
    fs::create_directories(here);
    std::string cmd = "cd " + here.string() + " && " + binary("reel-view") + " --assets " +
                      sourceDir() + "/assets --symbol BtnSound > /dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 2);
    EXPECT_TRUE(fs::is_empty(here));
}

// art-sheet on two small pieces: picks by group and by name, 1:1 drawing, the registration
// marks, and usage errors that write nothing.
TEST(Hosts, ArtSheetPicksPiecesDrawsThemOneToOneAndMarksTheirRegistration) {
    fs::path art = scratch("sheet-art"), out = scratch("sheets");
    fs::remove_all(out);
    fs::create_directories(art);
    // A red bar 300 units wide, its registration point 20 units in from its left end.
    std::ofstream(art / "bar_red.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-20 -10 300 20">)"
           R"(<rect x="-20" y="-10" width="300" height="20" fill="#FF0000"/></svg>)";
    std::ofstream(art / "dot_blue.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-5 -5 10 10">)"
           R"(<circle r="5" fill="#0000FF"/></svg>)";
    auto run = [&](const std::string& args) {
        std::string cmd = binary("art-sheet") + " --art " + art.string() + " --out " +
                          out.string() + " " + args + " > /dev/null 2>" +
                          scratch("sheet.stderr").string();
        int rc = std::system(cmd.c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    };
    // The widest run of red pixels and the number of registration-mark pixels.
    auto measure = [&](const fs::path& png) {
        auto img = reel::Image::decode(readFile(png.string()));
        std::pair<int, int> m{0, 0};
        if (!img) {
            return m;
        }
        for (int y = 0; y < img->height(); ++y) {
            int reds = 0;
            for (int x = 0; x < img->width(); ++x) {
                std::uint32_t c = img->color(x, y);
                int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
                reds = r > 240 && g < 30 && b < 30 ? reds + 1 : 0;
                m.first = std::max(m.first, reds);
                m.second += r > 180 && g < 90 && b > 100 && b < 190 ? 1 : 0;
            }
        }
        return m;
    };
    EXPECT_EQ(run("--group bar --cell 100"), 0) << readFile(scratch("sheet.stderr").string());
    EXPECT_TRUE(fs::exists(out / "bar.png"));
    EXPECT_FALSE(fs::exists(out / "dot.png"));
    auto fitted = measure(out / "bar.png");
    EXPECT_LE(fitted.first, 100); // fitted into its cell
    EXPECT_GT(fitted.second, 0);  // the registration point is marked

    EXPECT_EQ(run("--actual --plain bar_red.svg"), 0);
    auto actual = measure(out / "bar_actual.png");
    EXPECT_NEAR(actual.first, 300, 2); // one pixel per stage unit
    EXPECT_FALSE(fs::exists(out / "dot_actual.png"));

    EXPECT_EQ(run("--plain dot_blue"), 0);
    EXPECT_EQ(measure(out / "dot.png").second, 0); // no marks

    fs::remove_all(out);
    for (const char* bad : {"--group nope", "bar_green", "--cell 3", "--no-such-option"}) {
        EXPECT_EQ(run(bad), 2) << bad;
        EXPECT_FALSE(fs::exists(out)) << bad;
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

// The saved picture at the end of a game: the window draws it on its GPU from the rasters it
// shows, the headless host on the CPU; both are the same picture of the same last scene (the
// robot plays the same step; only where the scene's idle animations stand may differ).
TEST(Hosts, TheWindowsSavedPictureIsTheCpusPicture) {
    XvfbDisplay display;
    if (!display.available()) {
        if (display.why().find("not installed") != std::string::npos) {
            GTEST_SKIP() << display.why();
        }
        FAIL() << display.why();
    }
    auto save = [&](const std::string& name, const std::string& env, const std::string& host) {
        fs::path pictures = scratch(name + "-pictures");
        fs::create_directories(pictures);
        std::string log = scratch(name + ".log").string();
        std::string cmd = env + " " + binary("frosty-chef") + " " + host +
                          " --step 31 --autoplay --data-dir " + scratch(name + "-data").string() +
                          " --log " + log + " --save-dir " + pictures.string();
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return std::pair{readFile((pictures / "traceImg.jpg").string()), readFile(log)};
    };
    auto [cpuBytes, cpuLog] = save("saved-cpu", "", "--headless");
    auto [windowBytes, windowLog] =
        save("saved-window", "DISPLAY=" + display.name(), "--no-pacing");
    EXPECT_NE(windowLog.find("[window] picture 1280x768 drawn from the window's rasters"),
              std::string::npos)
        << windowLog;
    auto cpu = reel::Image::decode(cpuBytes);
    auto gpu = reel::Image::decode(windowBytes);
    ASSERT_TRUE(cpu && gpu);
    ASSERT_EQ(gpu->width(), cpu->width());
    ASSERT_EQ(gpu->height(), cpu->height());
    double sum = 0;
    long far = 0;
    for (int y = 0; y < cpu->height(); ++y) {
        for (int x = 0; x < cpu->width(); ++x) {
            std::uint32_t a = cpu->color(x, y), b = gpu->color(x, y);
            int worst = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                int d = std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                 static_cast<int>((b >> shift) & 0xFF));
                sum += d;
                worst = std::max(worst, d);
            }
            far += worst > 24;
        }
    }
    // Measured: 0.35 levels on average, 0.55% of pixels more than 24 apart (edges filtered a
    // little differently, JPEG's blocks around them).
    const double pixels = static_cast<double>(cpu->width()) * cpu->height();
    EXPECT_LT(sum / (pixels * 3), 1.0);
    EXPECT_LT(static_cast<double>(far) / pixels, 0.015);
}

} // namespace

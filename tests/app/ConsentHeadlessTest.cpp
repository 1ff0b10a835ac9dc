#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The game with a consent server that refuses every connection: the defaults apply and the
// game starts.
TEST(ConsentHeadless, WithoutAConsentServerTheDefaultsApplyAndStepZeroStarts) {
    fs::path dir =
        fs::temp_directory_path() / ("frosty-consent-headless-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path log = dir / "log.txt";
    std::string cmd = std::string(FROSTY_BIN_DIR) + "/frosty-chef --headless --frames 600 " +
                      "--consent-server http://127.0.0.1:9 --data-dir " + (dir / "data").string() +
                      " --log " + log.string() + " 2>" + (dir / "stderr.txt").string();
    int rc = std::system(cmd.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    std::string l = text.str();
    EXPECT_EQ(WEXITSTATUS(rc), 0);
    auto defaults = l.find("[PrivacyPolicy] loadDefaultGlobVar()");
    auto settled = l.find(" +++[CONSENT_ACQUIRE]:!!!!");
    auto step0 = l.find("根据ID返回当前类  0");
    ASSERT_NE(defaults, std::string::npos) << l;
    ASSERT_NE(settled, std::string::npos) << l;
    ASSERT_NE(step0, std::string::npos) << l;
    EXPECT_LT(defaults, settled);
    EXPECT_LT(settled, step0);
    EXPECT_EQ(l.find("loadDefaultGlobVar()", settled), std::string::npos); // once
    fs::remove_all(dir);
}

} // namespace

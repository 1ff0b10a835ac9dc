#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Run {
    int status;
    std::string log;
};

Run runGame(const std::string& args, const std::string& name) {
    fs::path dir = fs::temp_directory_path() /
                   ("frosty-consent-headless-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path log = dir / "log.txt";
    std::string cmd = std::string(FROSTY_BIN_DIR) + "/frosty-chef --headless " + args +
                      " --data-dir " + (dir / "data").string() + " --log " + log.string() + " 2>" +
                      (dir / "stderr.txt").string();
    int rc = std::system(cmd.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    fs::remove_all(dir);
    return {WEXITSTATUS(rc), text.str()};
}

// The game with a consent server that refuses every connection: the defaults apply and the
// game starts.
TEST(ConsentHeadless, WithoutAConsentServerTheDefaultsApplyAndStepZeroStarts) {
    auto [rc, l] = runGame("--frames 600 --consent-server http://127.0.0.1:9", "refused");
    EXPECT_EQ(rc, 0);
    auto defaults = l.find("[PrivacyPolicy] loadDefaultGlobVar()");
    auto settled = l.find(" +++[CONSENT_ACQUIRE]:!!!!");
    auto step0 = l.find("根据ID返回当前类  0");
    ASSERT_NE(defaults, std::string::npos) << l;
    ASSERT_NE(settled, std::string::npos) << l;
    ASSERT_NE(step0, std::string::npos) << l;
    EXPECT_LT(defaults, settled);
    EXPECT_LT(settled, step0);
    EXPECT_EQ(l.find("loadDefaultGlobVar()", settled), std::string::npos); // once
}

// The scheme is case-insensitive, and credentials in the address never reach the log.
TEST(ConsentHeadless, AnUpperCaseSchemeIsTakenAndCredentialsStayOutOfTheLog) {
    auto [rc, l] =
        runGame("--frames 30 --consent-server HTTP://kid:s3cret@127.0.0.1:9", "credentials");
    EXPECT_EQ(rc, 0);
    EXPECT_NE(l.find("description request HTTP://***@127.0.0.1:9/consent.php?"), std::string::npos)
        << l;
    EXPECT_EQ(l.find("s3cret"), std::string::npos) << l;
    EXPECT_EQ(l.find("must be an http or https address"), std::string::npos) << l;
}

} // namespace

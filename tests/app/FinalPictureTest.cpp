#include "reel/Image.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::optional<reel::Image> readImage(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return reel::Image::decode(bytes.str());
}

// Mean difference per channel (0..255) of two pictures over a box.
double meanDifference(const reel::Image& a, const reel::Image& b, int x0, int y0, int w, int h) {
    double sum = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            std::uint32_t p = a.color(x, y);
            std::uint32_t q = b.color(x, y);
            for (int shift : {0, 8, 16}) {
                sum += std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                static_cast<int>((q >> shift) & 0xFF));
            }
        }
    }
    return sum / (3.0 * w * h);
}

// The robot plays the whole game with a seed of its own and saves the final picture: the saved
// JPEG is the stage's picture of the decorated cake, without the end scene's buttons.
TEST(FinalPicture, SavedJpegShowsTheDecoratedCakeWithoutTheButtons) {
    fs::path dir = fs::temp_directory_path() / "frosty-final-picture";
    fs::remove_all(dir);
    fs::create_directories(dir / "pictures");
    fs::path stage = dir / "stage.png";
    std::string cmd = std::string(FROSTY_BIN_DIR) + "/frosty-chef --headless --data-dir " +
                      (dir / "data").string() + " --log " + (dir / "log.txt").string() +
                      " --autoplay --autoplay-seed 2 --consent-server http://127.0.0.1:9" +
                      " --ad-autoclose 500 --save-dir " + (dir / "pictures").string() +
                      " --screenshot " + stage.string() + " 2>" + (dir / "stderr.txt").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    auto shot = readImage(stage);
    auto saved = readImage(dir / "pictures" / "traceImg.jpg");
    ASSERT_TRUE(shot && saved);
    ASSERT_EQ(saved->width(), 1280);
    ASSERT_EQ(saved->height(), 768);
    // The cake and its decoration, centred, clear of the buttons: the same picture, within the
    // JPEG's loss.
    EXPECT_LT(meanDifference(*shot, *saved, 400, 120, 480, 480), 6.0);
    // The save button and the sound toggle: on the stage, not in the picture.
    EXPECT_GT(meanDifference(*shot, *saved, 1116, 590, 100, 100), 20.0);
    EXPECT_GT(meanDifference(*shot, *saved, 1150, 50, 80, 80), 20.0);
}

} // namespace

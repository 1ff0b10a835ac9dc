/*
 * Saves a picture of a small stage through headless services and reads the written JPEG back to
 * compare it with the stage drawn directly. The fixture builds a sky, a cake and two buttons; a
 * test then starts the services with a save folder, and the save helper drives services and stage
 * until the outcome arrives. Buttons are to be absent from the picture but visible on the stage
 * afterwards, whether the save succeeds or not. Each test has its own temporary folder, removed at
 * the end.
 */
#include "steps/StagePicture.h"

#include "platform/ManualClock.h"
#include "platform/Services.h"
#include "reel/Art.h"
#include "reel/Image.h"
#include "reel/Shape.h"
#include "reel/Stage.h"
#include "reel/render/RasterCache.h"
#include "reel/render/StageRenderer.h"
#include "support/LogCapture.h"
#include "support/SourceDir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace steps {
namespace {

namespace fs = std::filesystem;

// The rectangle is drawn from the shape's own origin and then moved, so x and y are its top left
// corner in the parent.
std::shared_ptr<reel::Shape> box(const std::string& name, double x, double y, double w, double h,
                                 std::uint32_t rgb) {
    auto s = std::make_shared<reel::Shape>();
    s->setName(name);
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, w, h);
    s->setPosition(x, y);
    return s;
}

class StagePictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run side by side out of each other's
        // folders.
        dir = fs::temp_directory_path() /
              ("frosty-picture-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        scene = std::make_shared<reel::Container>();
        // The sky fills the whole 1280 by 768 picture. The cake ends at x = 880 and the buttons
        // lie clear of it, so hiding a button uncovers plain sky.
        scene->addChild(box("bg", 0, 0, 1280, 768, 0xBFE6F7));
        scene->addChild(box("cake", 400, 200, 480, 400, 0xF47C8A));
        scene->addChild(box("btn_save", 1100, 600, 150, 120, 0x6C7BD9));
        scene->addChild(box("btn_replay", 20, 600, 150, 120, 0x6C7BD9));
        stage->addChild(scene);
    }
    void TearDown() override {
        stage->removeChildren();
        services.reset();
        fs::remove_all(dir);
    }
    // An empty saveDir makes the headless dialog end as cancelled, which the failure test uses.
    void start(const fs::path& saveDir) {
        platform::ServicesConfig config;
        config.dataDir = dir / "data";
        config.headless = true;
        config.saveDir = saveDir;
        services = std::make_unique<platform::Services>(std::move(config), clock);
    }
    // Saves and waits for the dialog's outcome.
    platform::SaveOutcome saveAndWait() {
        // Polls until the callback fills this in, for at most 500 rounds. The sleep is real time,
        // since work on another thread is not moved on by the manual clock.
        std::optional<platform::SaveOutcome> outcome;
        StagePicture::save(*stage,
                           StagePicture::named(*scene, {"btn_save", "btn_replay", "btn_music"}),
                           [&](const platform::SaveOutcome& o) { outcome = o; });
        for (int i = 0; i < 500 && !outcome; ++i) {
            services->poll();
            stage->tick(static_cast<double>(i) * reel::Stage::kTickMs);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A function that returns a value cannot use ASSERT, so a timeout is recorded here and a
        // default outcome is returned.
        EXPECT_TRUE(outcome);
        return outcome.value_or(platform::SaveOutcome{});
    }

    fs::path dir;
    platform::ManualClock clock;
    std::unique_ptr<platform::Services> services;
    std::shared_ptr<reel::Stage> stage = std::make_shared<reel::Stage>();
    std::shared_ptr<reel::Container> scene;
    LogCapture log;
};

TEST_F(StagePictureTest, SavedJpegShowsTheStageWithoutTheButtons) {
    start(dir / "pictures");
    auto outcome = saveAndWait();
    ASSERT_TRUE(outcome.saved) << log.all();
    EXPECT_EQ(fs::path(outcome.path).filename(), "traceImg.jpg");
    EXPECT_TRUE(scene->childByName("btn_save")->visible()); // shown again after the capture

    std::ifstream in(outcome.path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto saved = reel::Image::decode(bytes.str());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width(), 1280);
    ASSERT_EQ(saved->height(), 768);

    // Compare with the stage drawn without its buttons.
    scene->childByName("btn_save")->setVisible(false);
    scene->childByName("btn_replay")->setVisible(false);
    reel::Image expected(1280, 768, 0xFFFFFFFF);
    expected.draw(*stage);
    // Averages the channel difference over every fourth pixel each way, 320 * 192 samples of three
    // channels. JPEG loss on flat boxes stays below the limit of 1, while a single button left in
    // would not: it covers about 1.8% of the picture and differs from the sky by about 73 per
    // channel, which adds about 1.3.
    double diff = 0;
    for (int y = 0; y < 768; y += 4) {
        for (int x = 0; x < 1280; x += 4) {
            std::uint32_t a = saved->color(x, y), b = expected.color(x, y);
            for (int shift : {0, 8, 16}) {
                diff += std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                 static_cast<int>((b >> shift) & 0xFF));
            }
        }
    }
    diff /= (1280 / 4) * (768 / 4) * 3;
    EXPECT_LT(diff, 1.0);
    // This point is the middle of btn_save: 1100 + 75 and 600 + 60.
    EXPECT_EQ(saved->color(1175, 660) & 0xFFFFFF, expected.color(1175, 660) & 0xFFFFFF) // sky
        << std::hex << saved->color(1175, 660);
}

// On a stage with a renderer, the art the picture lacks is made on the worker before the
// picture is flattened: saving rasterises no art on the game thread, and the art is in it.
TEST_F(StagePictureTest, ArtIsMadeOnTheWorkerBeforeTheSave) {
    auto renderer = std::make_shared<reel::render::StageRenderer>();
    stage->setRenderSupport(renderer);
    auto berry =
        std::make_shared<reel::Art>("berry", sourceDir() + "/assets/art/fruit_1_strawberry.svg",
                                    reel::Rect{-60, -60, 120, 120});
    // The art's box is 120 wide and centred on its origin, so at scale 2 it covers x 520 to 760
    // and y 280 to 520, the area sampled below.
    berry->setPosition(640, 400);
    berry->setScale(2);
    scene->addChild(berry);
    start(dir / "pictures");
    auto outcome = saveAndWait();
    ASSERT_TRUE(outcome.saved) << log.all();
    EXPECT_EQ(renderer->cache().made(), 2u); // the two boxes shown; the berry came ahead
    std::ifstream in(outcome.path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto saved = reel::Image::decode(bytes.str());
    ASSERT_TRUE(saved);
    // The berry's box as the stage shows it (its body is the cake's pink; its outline, seeds
    // and leaves are not).
    scene->childByName("btn_save")->setVisible(false);
    scene->childByName("btn_replay")->setVisible(false);
    reel::Image expected(1280, 768, 0xFFFFFFFF);
    expected.draw(*stage);
    reel::Image cakeOnly(1280, 768, 0xFFFFFFFF);
    berry->setVisible(false);
    cakeOnly.draw(*stage);
    // Both sums run over the same samples. Asking for a picture more than twice as close to the
    // stage with the berry as to the bare cake leaves room for JPEG loss and small drawing
    // differences.
    double toStage = 0, toCake = 0;
    for (int y = 280; y < 520; y += 2) {
        for (int x = 520; x < 760; x += 2) {
            for (int shift : {0, 8, 16}) {
                int v = static_cast<int>((saved->color(x, y) >> shift) & 0xFF);
                toStage += std::abs(v - static_cast<int>((expected.color(x, y) >> shift) & 0xFF));
                toCake += std::abs(v - static_cast<int>((cakeOnly.color(x, y) >> shift) & 0xFF));
            }
        }
    }
    EXPECT_LT(toStage * 2, toCake); // the berry is there
}

TEST_F(StagePictureTest, CancelledOrFailedSaveWritesNothingAndKeepsTheScreen) {
    struct Case {
        const char* what;
        fs::path saveDir;
        const char* logged;
    } cases[] = {
        {"cancelled", {}, "[Save] cancelled"},
        {"unwritable folder", dir / "blocker" / "pictures", "[Save] cannot write"},
    };
    // With a plain file in the way, no folder can be made beneath it, whatever rights the user
    // running the test has.
    std::ofstream(dir / "blocker") << "a file where the folder should be";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that the count of 1 below belongs to this case alone.
        log.clear();
        start(c.saveDir);
        auto outcome = saveAndWait();
        EXPECT_FALSE(outcome.saved);
        EXPECT_EQ(log.count(c.logged), 1) << log.all();
        EXPECT_TRUE(scene->childByName("btn_save")->visible());
        EXPECT_TRUE(scene->childByName("btn_replay")->visible());
        services.reset();
    }
    EXPECT_FALSE(fs::exists(dir / "blocker" / "pictures"));
}

TEST_F(StagePictureTest, WithoutServicesNothingIsSaved) {
    std::optional<platform::SaveOutcome> outcome;
    StagePicture::save(*stage, {}, [&](const platform::SaveOutcome& o) { outcome = o; });
    // Nothing is polled before this check: without services, the callback has to run before save
    // returns.
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->saved);
    EXPECT_EQ(log.count("not saved"), 1);
}

} // namespace
} // namespace steps

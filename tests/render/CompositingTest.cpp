/*
 * Draws small scenes into in-memory images and checks the pixels that come out, with no window
 * opened. The expected values come from a stroke drawn separately and the mask's alpha, from a
 * table of cases, or from the untouched white of the target. Tolerances of two or three levels
 * leave room for rounding in 8-bit channels.
 */
#include "TestPaths.h"
#include "platform/Log.h"
#include "reel/Art.h"
#include "reel/Container.h"
#include "reel/Filter.h"
#include "reel/Image.h"
#include "reel/Picture.h"
#include "reel/Shape.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

int alphaOf(std::uint32_t p) {
    return static_cast<int>(p >> 24);
}

// The picture keeps exactly what the mask's alpha allows and the erasing stroke leaves.
TEST(Compositing, ImageMaskAndEraseRemoveExactlyWhatTheStrokeCovers) {
    const int w = 60, h = 40;
    auto photo = std::make_shared<reel::Image>(w, h, 0xFFFFB347);
    auto maskImage = std::make_shared<reel::Image>(w, h, 0);
    maskImage->fillRect({0, 0, 30, h}, 0xFF000000);
    maskImage->fillRect({30, 0, 30, h}, 0x80000000);

    auto stroke = std::make_shared<reel::Shape>();
    stroke->graphics().lineStyle(8, 0x000000);
    stroke->graphics().moveTo(5, 5);
    stroke->graphics().lineTo(55, 35);

    // What the stroke covers, drawn on its own.
    reel::Image coverage(w, h, 0);
    // Has to come before the blend mode is set to Erase below, since an erasing stroke would leave
    // nothing on an empty image.
    coverage.draw(*stroke);

    auto group = std::make_shared<reel::Container>();
    group->addChild(std::make_shared<reel::Picture>(photo));
    stroke->setBlendMode(reel::BlendMode::Erase);
    group->addChild(stroke);
    group->setMask(std::make_shared<reel::Picture>(maskImage));

    reel::Image out(w, h, 0);
    out.draw(*group);
    int worst = 0, erased = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The two factors multiply: under the half mask (128) an untouched pixel keeps 128,
            // one half covered by the stroke (128) keeps 64, and a fully covered one keeps 0.
            double keep = (1 - alphaOf(coverage.pixel(x, y)) / 255.0) *
                          (alphaOf(maskImage->pixel(x, y)) / 255.0);
            int want = static_cast<int>(std::lround(255 * keep));
            worst = std::max(worst, std::abs(alphaOf(out.pixel(x, y)) - want));
            // Counts pixels fully covered and fully gone. Without this the comparison would also
            // pass if the stroke drew nothing in both pictures.
            erased += alphaOf(coverage.pixel(x, y)) == 255 && alphaOf(out.pixel(x, y)) == 0;
        }
    }
    EXPECT_LE(worst, 2);
    EXPECT_GT(erased, 100); // the stroke really went through
    // Where kept, the colour is the photo's.
    EXPECT_EQ(out.color(2, 35), 0xFFFFB347u);
}

// A colour transform and alpha apply once, also to an object with filters (its shadow falls
// outside the picture here).
TEST(Compositing, ColourTransformsAlphaAndErasingGroups) {
    struct Case {
        const char* what;
        reel::ColorTransform ct;
        double alpha;
        std::uint32_t want; // straight colour at the centre
        bool filtered = false;
    };
    // On 0xC86432 this gives red 200 * 0.5 = 100, green 100 unchanged and blue 50 + 100 = 150, so
    // 0x646496. Applied twice it would give red 50 and blue 250.
    reel::ColorTransform half;
    half.redMul = 0.5;
    half.blueAdd = 100;
    const Case cases[] = {
        {"identity", {}, 1, 0xFFC86432},
        {"multiplier and offset", half, 1, 0xFF646496},
        {"tint", reel::ColorTransform::tint(0x0000FF, 1), 1, 0xFF0000FF},
        {"alpha", {}, 0.5, 0x80C86432},
        {"multiplier and offset, filtered", half, 1, 0xFF646496, true},
        {"alpha, filtered", {}, 0.5, 0x80C86432, true},
    };
    for (const auto& c : cases) {
        auto shape = std::make_shared<reel::Shape>();
        shape->graphics().beginFill(0xC86432);
        shape->graphics().drawRect(0, 0, 20, 20);
        auto parent = std::make_shared<reel::Container>();
        parent->addChild(shape);
        shape->setColorTransform(c.ct);
        // A filtered shape carries the alpha itself, next to its filter and colour transform;
        // otherwise the parent carries it. Applied twice, 0.5 would leave about 0x40 instead of
        // 0x80.
        if (c.filtered) {
            reel::Filter shadow;
            shadow.kind = reel::Filter::Kind::DropShadow;
            shadow.distance = 100;
            shape->setFilters({shadow});
            shape->setAlpha(c.alpha);
        } else {
            parent->setAlpha(c.alpha);
        }
        reel::Container root;
        root.addChild(parent);
        reel::Image out(20, 20, 0);
        out.draw(root);
        std::uint32_t got = out.color(10, 10);
        EXPECT_NEAR(static_cast<int>(got >> 24), static_cast<int>(c.want >> 24), 2) << c.what;
        for (int s = 0; s < 24; s += 8) {
            EXPECT_NEAR(static_cast<int>((got >> s) & 0xFF), static_cast<int>((c.want >> s) & 0xFF),
                        3)
                << c.what;
        }
        root.removeChildren();
    }
}

TEST(Compositing, BadArtLogsOnceAndDrawsNothing) {
    std::string broken =
        (std::filesystem::temp_directory_path() / ("broken-" + std::to_string(getpid()) + ".svg"))
            .string();
    std::filesystem::copy_file(fixture("broken.svg"), broken,
                               std::filesystem::copy_options::overwrite_existing);
    const std::string paths[] = {broken, "/nonexistent/art-" + std::to_string(getpid()) + ".svg"};
    for (const auto& path : paths) {
        std::vector<std::string> lines;
        // Set before the art is made, so that lines logged at its construction count as well as
        // those from drawing.
        auto old =
            platform::Log::instance().setSink([&](std::string_view l) { lines.emplace_back(l); });
        reel::Container scene;
        auto art = std::make_shared<reel::Art>("bad", path, reel::Rect{0, 0, 10, 10});
        scene.addChild(art);
        reel::Image out(10, 10, 0xFFFFFFFF);
        out.draw(scene);
        out.draw(scene);
        // The sink refers to lines, which ends with this pass, and a failing ASSERT returns from
        // the test at once, so the old sink goes back before the checks.
        platform::Log::instance().setSink(old);
        ASSERT_EQ(lines.size(), 1u) << path;
        EXPECT_NE(lines[0].find(path), std::string::npos);
        EXPECT_EQ(out.color(5, 5), 0xFFFFFFFFu);
        scene.removeChildren();
    }
    std::filesystem::remove(broken);
}

} // namespace

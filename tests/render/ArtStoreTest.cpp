#include "reel/render/ArtStore.h"

#include "support/SourceDir.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Opaque-ish pixels of the piece drawn at the centre of a 300 × 300 surface under `m`.
int coverage(const std::string& path, double degrees, double flipX, double flipY, bool& ok) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 300);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, 150, 150);
    cairo_rotate(cr, degrees * std::numbers::pi / 180);
    cairo_scale(cr, 1.2 * flipX, 1.2 * flipY);
    ok = reel::render::ArtStore::instance().draw(cr, path, {-60, -60, 120, 120});
    cairo_destroy(cr);
    cairo_surface_flush(s);
    int covered = 0;
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            covered += (px >> 24) > 128 ? 1 : 0;
        }
    }
    cairo_surface_destroy(s);
    return covered;
}

// Pieces with opacity groups draw whole under every rotation and flip, as often as asked: a
// transform the SVG renderer refuses never costs the piece for later draws.
TEST(ArtStore, DrawsPiecesWithOpacityGroupsUnderAnyTransform) {
    const std::string dir = sourceDir() + "/assets/art/";
    for (const char* piece : {"fruit_1_strawberry.svg", "ui_btn_play.svg"}) {
        bool ok = false;
        int upright = coverage(dir + piece, 0, 1, 1, ok);
        ASSERT_TRUE(ok) << piece;
        ASSERT_GT(upright, 1000) << piece;
        struct Case {
            double degrees, flipX, flipY;
        };
        for (Case c : {Case{96, 1, 1}, Case{180, 1, 1}, Case{-135, 1, 1}, Case{0, -1, 1},
                       Case{0, 1, -1}, Case{30, -1, -1}, Case{0, 1, 1}}) {
            int covered = coverage(dir + piece, c.degrees, c.flipX, c.flipY, ok);
            EXPECT_TRUE(ok) << piece << " at " << c.degrees << " flip " << c.flipX << c.flipY;
            EXPECT_NEAR(covered, upright, upright * 0.05)
                << piece << " at " << c.degrees << " flip " << c.flipX << c.flipY;
        }
        EXPECT_TRUE(reel::render::ArtStore::instance().usable(dir + piece));
    }
}

} // namespace

namespace {

// Only the documents drawn last stay parsed: a piece drawn again after many others is parsed
// again and draws the same; a missing piece stays missing.
TEST(ArtStore, APieceDrawnAgainAfterManyOthersDrawsTheSame) {
    std::vector<std::string> paths;
    for (const auto& e : std::filesystem::directory_iterator(sourceDir() + "/assets/art")) {
        if (e.path().extension() == ".svg") {
            paths.push_back(e.path().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    ASSERT_GT(paths.size(), 80u);
    paths.resize(80);
    auto& store = reel::render::ArtStore::instance();
    auto picture = [&](const std::string& path) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
        cairo_t* cr = cairo_create(s);
        cairo_scale(cr, 0.5, 0.5);
        EXPECT_TRUE(store.draw(cr, path, {0, 0, 128, 128})) << path;
        cairo_destroy(cr);
        cairo_surface_flush(s);
        const unsigned char* d = cairo_image_surface_get_data(s);
        std::vector<unsigned char> px(d, d + cairo_image_surface_get_stride(s) * 64);
        cairo_surface_destroy(s);
        return px;
    };
    auto first = picture(paths[0]);
    for (const auto& p : paths) {
        EXPECT_TRUE(store.usable(p)) << p;
    }
    EXPECT_EQ(picture(paths[0]), first);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(store.usable(sourceDir() + "/tests/render/fixtures/missing.svg"));
    }
}

} // namespace

#include "CpuPicture.h"
#include "GlWindow.h"
#include "reel/render/CpuBackend.h"
#include "reel/render/DrawList.h"
#include "reel/render/GpuBackend.h"
#include "reel/render/Raster.h"

#include <SDL.h>
#include <cairo.h>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// A raster of no single colour (so it is drawn textured throughout), different for each seed.
std::shared_ptr<reel::render::Raster> pattern(int w, int h, int seed) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    auto* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = 0xFF000000u | ((x * 7 + seed * 13) & 0xFF) << 16 |
                              ((y * 5 + seed) & 0xFF) << 8 | ((x + y + seed * 29) & 0xFF);
            std::memcpy(data + y * stride + x * 4, &p, 4);
        }
    }
    cairo_surface_mark_dirty(s);
    return std::make_shared<reel::render::Raster>(s, 0, 0, 1, 1);
}

// More small rasters than one page holds, overlapping, each pixel-aligned: the GPU picture is
// the CPU's exactly (every raster read from its own place, in order), and the pages go once
// the rasters are gone.
TEST(GpuPages, ManySmallRastersDrawExactlyAndTheirPagesGo) {
    const int w = 1280, h = 768;
    GlWindow gl(w, h);
    if (gl.missing()) {
        GTEST_SKIP() << gl.why();
    }
    ASSERT_TRUE(gl.ok()) << gl.why();
    SDL_Renderer* renderer = gl.renderer();
    {
        reel::render::GpuBackend gpu(renderer);
        ASSERT_TRUE(gpu.usable());
        reel::render::DrawList list;
        list.width = w;
        list.height = h;
        for (int i = 0; i < 160; ++i) {
            int side = reel::render::GpuBackend::kMaxPackedSide - i % 3 * 40;
            auto op = reel::render::DrawOp::quad(pattern(side, side - i % 2 * 30, i),
                                                 reel::Matrix{1, 0, 0, 1,
                                                              static_cast<double>(i * 37 % 1030),
                                                              static_cast<double>(i * 53 % 518)},
                                                 1, reel::BlendMode::Normal);
            op.aligned = true;
            list.ops.push_back(op);
        }

        cairo_surface_t* cpu = cpuPicture(list, w, h);

        SDL_Texture* target =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        ASSERT_NE(target, nullptr);
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
        gpu.draw(list);
        EXPECT_GT(gpu.pages(), 1u);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
        ASSERT_EQ(
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4),
            0)
            << SDL_GetError();
        const auto* cpuData = cairo_image_surface_get_data(cpu);
        int stride = cairo_image_surface_get_stride(cpu);
        long differing = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint32_t c;
                std::memcpy(&c, cpuData + y * stride + x * 4, 4);
                differing += c != pixels[static_cast<std::size_t>(y) * w + x];
            }
        }
        EXPECT_EQ(differing, 0) << "pixels unlike the CPU picture";
        cairo_surface_destroy(cpu);

        list.clear();
        for (int frame = 0; frame < 30; ++frame) {
            gpu.draw(list);
        }
        EXPECT_EQ(gpu.textures(), 0u);
        EXPECT_EQ(gpu.pages(), 0u);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_DestroyTexture(target);
    }
}

} // namespace

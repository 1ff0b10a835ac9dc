#include "BusyScene.h"
#include "CpuPicture.h"
#include "GlWindow.h"
#include "TestPaths.h"
#include "reel/render/CpuBackend.h"
#include "reel/render/DrawList.h"
#include "reel/render/Flattener.h"
#include "reel/render/GpuBackend.h"
#include "reel/render/RasterCache.h"

#include <SDL.h>
#include <cairo.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// One busy scene through both backends, under Xvfb with Mesa's OpenGL: the two pictures agree
// pixel by pixel within a small tolerance.
TEST(Backends, CpuAndGpuDrawTheSameBusyScene) {
    GlWindow gl(1280, 768);
    if (gl.missing()) {
        GTEST_SKIP() << gl.why();
    }
    ASSERT_TRUE(gl.ok()) << gl.why();
    SDL_Renderer* renderer = gl.renderer();

    const int w = 1280, h = 768;
    BusyScene scene(sourceDir() + "/assets/art");
    scene.update(17); // rotated, scaled and moved items
    // The stage as it is (the background covers the target, so the frame is cleared to its
    // largest colour), and non-square scales, as windows of other shapes give: one with the
    // background's edges on whole pixels, one with every edge between pixels.
    for (const reel::Matrix& toTarget : {reel::Matrix{}, reel::Matrix{0.9, 0, 0, 1.1, 20, -30},
                                         reel::Matrix{1.05, 0, 0, 0.95, -3.3, 7.6}}) {
        SCOPED_TRACE(testing::Message() << "scale " << toTarget.a << " x " << toTarget.d);
        reel::render::RasterCache cache;
        reel::render::Flattener flattener(cache);
        reel::render::DrawList list;
        flattener.flatten(*scene.root(), toTarget, w, h, list);
        ASSERT_GT(list.quads(), 60u);

        // CPU
        cairo_surface_t* cpu = cpuPicture(list, w, h);

        // GPU, into a target texture read back
        {
            reel::render::GpuBackend gpu(renderer);
            ASSERT_TRUE(gpu.usable());
            SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                    SDL_TEXTUREACCESS_TARGET, w, h);
            ASSERT_NE(target, nullptr);
            SDL_SetRenderTarget(renderer, target);
            gpu.drawFrame(list, 0xFFFFFF);
            // Covering the target, the background's sky is drawn by the clear.
            EXPECT_EQ(gpu.clearedTo(), toTarget.a == 1 ? 0xBFE6F7u : 0xFFFFFFu);
            std::vector<std::uint32_t> gpuPixels(static_cast<std::size_t>(w) * h);
            ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           gpuPixels.data(), w * 4),
                      0)
                << SDL_GetError();
            SDL_DestroyTexture(target);

            // FROSTY_KEEP_PICTURES=DIR keeps both pictures for a look.
            if (const char* keep = std::getenv("FROSTY_KEEP_PICTURES")) {
                cairo_surface_write_to_png(cpu, (std::string(keep) + "/busy-cpu.png").c_str());
                cairo_surface_t* g = cairo_image_surface_create_for_data(
                    reinterpret_cast<unsigned char*>(gpuPixels.data()), CAIRO_FORMAT_ARGB32, w, h,
                    w * 4);
                cairo_surface_write_to_png(g, (std::string(keep) + "/busy-gpu.png").c_str());
                cairo_surface_destroy(g);
            }
            const auto* cpuData = cairo_image_surface_get_data(cpu);
            int stride = cairo_image_surface_get_stride(cpu);
            long off = 0;
            double sum = 0;
            int worst = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    std::uint32_t c;
                    std::memcpy(&c, cpuData + y * stride + x * 4, 4);
                    std::uint32_t g = gpuPixels[static_cast<std::size_t>(y) * w + x];
                    int d = 0;
                    for (int s = 0; s < 24; s += 8) {
                        d = std::max(d, std::abs(static_cast<int>((c >> s) & 0xFF) -
                                                 static_cast<int>((g >> s) & 0xFF)));
                    }
                    worst = std::max(worst, d);
                    sum += d;
                    off += d > 24;
                }
            }
            double mean = sum / (w * h);
            RecordProperty("worst", worst);
            EXPECT_LT(mean, 0.5) << "mean per-pixel difference";
            EXPECT_LT(off, w * h / 1000)
                << "pixels differing by more than 24 (worst " << worst << ")";
        }
        cairo_surface_destroy(cpu);
    }
}

} // namespace

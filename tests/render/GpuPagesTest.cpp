#include "CpuPicture.h"
#include "GlWindow.h"
#include "reel/render/CpuBackend.h"
#include "reel/render/DrawList.h"
#include "reel/render/GpuBackend.h"
#include "reel/render/Raster.h"

#include <SDL.h>
#include <algorithm>
#include <cairo.h>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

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

// How many pixels of the renderer's read-back `pixels` (ARGB, w x h) differ from `cpu`'s.
long differingPixels(cairo_surface_t* cpu, const std::vector<std::uint32_t>& pixels, int w, int h) {
    const auto* data = cairo_image_surface_get_data(cpu);
    int stride = cairo_image_surface_get_stride(cpu);
    long differing = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t c;
            std::memcpy(&c, data + y * stride + x * 4, 4);
            differing += c != pixels[static_cast<std::size_t>(y) * w + x];
        }
    }
    return differing;
}

// A list of the rasters, each pixel-aligned at (10, 20).
reel::render::DrawList listAt(std::vector<std::shared_ptr<reel::render::Raster>> rasters, int w,
                              int h) {
    reel::render::DrawList list;
    list.width = w;
    list.height = h;
    for (auto& r : rasters) {
        auto op = reel::render::DrawOp::quad(std::move(r), reel::Matrix{1, 0, 0, 1, 10, 20}, 1,
                                             reel::BlendMode::Normal);
        op.aligned = true;
        list.ops.push_back(op);
    }
    return list;
}

// The list drawn by `gpu` over white into `target`, read back.
std::vector<std::uint32_t> picture(SDL_Renderer* renderer, SDL_Texture* target,
                                   reel::render::GpuBackend& gpu,
                                   const reel::render::DrawList& list) {
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    gpu.draw(list);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(list.width) * list.height);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(),
                                   list.width * 4),
              0);
    return px;
}

// More small rasters than one page holds, overlapping, each pixel-aligned: the GPU picture is
// the CPU's exactly (every raster read from its own place, in order). Once the rasters are gone
// their pages stay empty for a while, for the next rasters of either sampling kind, then go.
TEST(GpuPages, ManySmallRastersDrawExactlyAndTheirPagesGo) {
    const int w = 1280, h = 768;
    OPEN_GL_WINDOW(gl, w, h);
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

        SDL_Texture* target = gl.target();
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
        EXPECT_EQ(differingPixels(cpu, pixels, w, h), 0) << "pixels unlike the CPU picture";
        cairo_surface_destroy(cpu);

        list.clear();
        for (int frame = 0; frame < 30; ++frame) {
            gpu.draw(list);
        }
        EXPECT_EQ(gpu.textures(), 0u);
        std::size_t kept = gpu.pages();
        EXPECT_GT(kept, 1u);

        // A raster shown transformed (linear sampling) takes an empty page that was nearest.
        auto piece = pattern(100, 80, 7);
        reel::render::DrawList next;
        next.width = w;
        next.height = h;
        next.ops.push_back(reel::render::DrawOp::quad(
            piece, reel::Matrix{1.2, 0.3, -0.3, 1.2, 50, 40}, 1, reel::BlendMode::Normal));
        std::vector<std::uint32_t> want;
        {
            reel::render::GpuBackend own(renderer); // on a page of its own kind
            want = picture(renderer, target, own, next);
        }
        EXPECT_NE(want, std::vector<std::uint32_t>(want.size(), 0xFFFFFFFFu)) << "nothing drawn";
        EXPECT_EQ(picture(renderer, target, gpu, next), want) << "unlike on a page of its kind";
        EXPECT_EQ(gpu.pages(), kept) << "a page made while an empty one was kept";

        next.clear();
        piece.reset();
        for (std::uint64_t frame = 0; frame < reel::render::GpuBackend::kIdleFrames + 20; ++frame) {
            gpu.draw(list);
        }
        EXPECT_EQ(gpu.pages(), 0u);
    }
}

// A page is as tall as what it holds: a few small rasters take a quarter of one, and as later
// frames bring more the page grows, its earlier rasters copied into the taller texture, each
// still read from its own place (the picture is the CPU's exactly, frame after frame).
TEST(GpuPages, APageGrowsWithWhatItHoldsAndDrawsTheSame) {
    const int w = 1280, h = 768;
    OPEN_GL_WINDOW(gl, w, h);
    SDL_Renderer* renderer = gl.renderer();
    SDL_Texture* target = gl.target();
    {
        reel::render::GpuBackend gpu(renderer);
        ASSERT_TRUE(gpu.usable());
        const std::size_t quarter =
            std::size_t{reel::render::GpuBackend::kPageSide} * reel::render::GpuBackend::kPageSide;
        std::vector<std::shared_ptr<reel::render::Raster>> rasters;
        reel::render::DrawList list;
        list.width = w;
        list.height = h;
        auto add = [&](int count) {
            for (int k = 0; k < count; ++k) {
                int i = static_cast<int>(rasters.size());
                rasters.push_back(pattern(60 + i % 4 * 20, 50 + i % 3 * 30, i));
                auto op = reel::render::DrawOp::quad(
                    rasters.back(),
                    reel::Matrix{1, 0, 0, 1, static_cast<double>(i * 71 % 1180),
                                 static_cast<double>(i * 43 % 660)},
                    1, reel::BlendMode::Normal);
                op.aligned = true;
                list.ops.push_back(op);
            }
        };
        auto drawsAsTheCpu = [&] {
            cairo_surface_t* cpu = cpuPicture(list, w, h);
            SDL_SetRenderTarget(renderer, target);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
            SDL_RenderClear(renderer);
            gpu.draw(list);
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
            EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           pixels.data(), w * 4),
                      0);
            long differing = differingPixels(cpu, pixels, w, h);
            cairo_surface_destroy(cpu);
            return differing;
        };
        add(6);
        EXPECT_EQ(drawsAsTheCpu(), 0);
        EXPECT_EQ(gpu.pages(), 1u);
        EXPECT_EQ(gpu.pageBytes(), quarter) << "a few small rasters took a whole page";
        std::size_t before = gpu.pageBytes();
        for (int frame = 0; frame < 4; ++frame) {
            add(12);
            EXPECT_EQ(drawsAsTheCpu(), 0) << "frame " << frame;
        }
        EXPECT_EQ(gpu.pages(), 1u);
        EXPECT_GT(gpu.pageBytes(), before);
        EXPECT_LE(gpu.pageBytes(), 4 * quarter);
    }
}

// The window keeps a large raster once: its pixels go when its texture of its own is made, and
// that texture then serves both samplings, also after frames without it, until the raster goes.
// A small raster shares a page and keeps its pixels. Pictures as those of a backend that keeps
// every raster's pixels.
TEST(GpuPages, ARasterKeptOnlyAsItsTextureDrawsTheSame) {
    const int w = 640, h = 480;
    OPEN_GL_WINDOW(gl, w, h);
    SDL_Renderer* renderer = gl.renderer();
    SDL_Texture* target = gl.target();
    auto large = pattern(300, 200, 3);
    auto small = pattern(64, 64, 5);
    auto listOf = [&](const reel::Matrix& m, bool aligned) {
        reel::render::DrawList list;
        list.width = w;
        list.height = h;
        for (const auto& [r, dx] : {std::pair{large, 0.0}, std::pair{small, 400.0}}) {
            auto op = reel::render::DrawOp::quad(r, m * reel::Matrix{1, 0, 0, 1, dx, 0}, 1,
                                                 reel::BlendMode::Normal);
            op.aligned = aligned;
            list.ops.push_back(op);
        }
        return list;
    };
    auto upright = listOf({1, 0, 0, 1, 20, 30}, true);
    auto turned = listOf(reel::Matrix{1.1, 0.35, -0.35, 1.1, 60, 20}, false);
    auto picture = [&](reel::render::GpuBackend& gpu, const reel::render::DrawList& list) {
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
        gpu.draw(list);
        std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
        EXPECT_EQ(
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4), 0);
        return px;
    };
    // The most levels by which two pictures differ in any channel of any pixel.
    auto worst = [](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        int d = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (int shift = 0; shift < 32; shift += 8) {
                d = std::max(d, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                         static_cast<int>((b[i] >> shift) & 0xFF)));
            }
        }
        return d;
    };
    std::vector<std::uint32_t> wantUpright, wantTurned;
    {
        reel::render::GpuBackend keeping(renderer);
        wantUpright = picture(keeping, upright);
        wantTurned = picture(keeping, turned);
    }
    {
        reel::render::GpuBackend gpu(renderer);
        ASSERT_TRUE(gpu.usable());
        gpu.keepRastersOnce(true);
        EXPECT_EQ(worst(picture(gpu, upright), wantUpright), 0);
        EXPECT_FALSE(large->hasPixels());
        EXPECT_TRUE(small->hasPixels());
        reel::render::DrawList none;
        none.width = w;
        none.height = h;
        for (int frame = 0; frame < 70; ++frame) {
            gpu.draw(none);
        }
        EXPECT_EQ(gpu.textures(), 1u); // the small one's went; it can be uploaded again
        EXPECT_LE(worst(picture(gpu, turned), wantTurned), 1);
        EXPECT_LE(worst(picture(gpu, upright), wantUpright), 1);
        large.reset();
        small.reset();
        upright = turned = none;
        for (int frame = 0; frame < 20; ++frame) {
            gpu.draw(none);
        }
        EXPECT_EQ(gpu.textures(), 0u);
    }
}

// Where the rasters' owner is another thread (the window's game thread), the pixels a texture
// of its own now holds are not dropped while drawing but handed to the owner, once; the texture
// stays while its raster lives, also through idle frames before the owner has dropped them, and
// serves the raster from then on.
TEST(GpuPages, PixelsLeftToTheirOwnerToDropStayShownFromTheTexture) {
    const int w = 640, h = 480;
    OPEN_GL_WINDOW(gl, w, h);
    SDL_Renderer* renderer = gl.renderer();
    SDL_Texture* target = gl.target();
    auto large = pattern(400, 300, 6);
    auto small = pattern(64, 64, 7);
    auto list = listAt({large, small}, w, h);
    cairo_surface_t* cpu = cpuPicture(list, w, h);
    {
        reel::render::GpuBackend gpu(renderer);
        ASSERT_TRUE(gpu.usable());
        gpu.keepRastersOnce(true);
        gpu.deferPixelDrops(true);
        EXPECT_EQ(differingPixels(cpu, picture(renderer, target, gpu, list), w, h), 0);
        EXPECT_TRUE(large->hasPixels()) << "dropped by the drawing";
        auto drops = gpu.takePixelDrops();
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(drops[0].lock(), large);
        EXPECT_TRUE(gpu.takePixelDrops().empty()) << "handed over twice";
        for (int frame = 0; frame < 70; ++frame) {
            gpu.draw(listAt({}, w, h));
        }
        large->dropPixels(); // the owner, a while later
        EXPECT_EQ(differingPixels(cpu, picture(renderer, target, gpu, list), w, h), 0)
            << "the texture went while its raster lived";
        EXPECT_TRUE(gpu.takePixelDrops().empty());
    }
    cairo_surface_destroy(cpu);
}

// A freed large texture of its own is kept for the next raster of its size (the next scene's
// background), which then shows its own pixels, never the old ones; only a few are kept, none
// of a small size, and none for long.
TEST(GpuPages, AFreedLargeTextureServesTheNextRasterOfItsSize) {
    const int w = 640, h = 480;
    OPEN_GL_WINDOW(gl, w, h);
    SDL_Renderer* renderer = gl.renderer();
    SDL_Texture* target = gl.target();
    {
        reel::render::GpuBackend gpu(renderer);
        ASSERT_TRUE(gpu.usable());
        auto frames = [&](std::uint64_t n) {
            for (std::uint64_t i = 0; i < n; ++i) {
                gpu.draw(listAt({}, w, h));
            }
        };
        std::vector<std::shared_ptr<reel::render::Raster>> large;
        for (int i = 0; i <= static_cast<int>(reel::render::GpuBackend::kSpareTextures); ++i) {
            large.push_back(pattern(600, 440, i)); // over a MiB each
        }
        large.push_back(pattern(300, 300, 9)); // small: made again when needed
        gpu.draw(listAt(large, w, h));
        large.clear();
        frames(20); // the rasters are gone
        EXPECT_EQ(gpu.textures(), 0u);
        EXPECT_EQ(gpu.spareTextures(), reel::render::GpuBackend::kSpareTextures);

        auto next = listAt({pattern(600, 440, 4)}, w, h);
        cairo_surface_t* cpu = cpuPicture(next, w, h);
        std::vector<std::uint32_t> px = picture(renderer, target, gpu, next);
        EXPECT_EQ(gpu.spareTextures(), reel::render::GpuBackend::kSpareTextures - 1);
        EXPECT_EQ(differingPixels(cpu, px, w, h), 0) << "pixels unlike the new raster's";
        cairo_surface_destroy(cpu);

        frames(2 * reel::render::GpuBackend::kIdleFrames);
        EXPECT_EQ(gpu.spareTextures(), 0u) << "spares kept with no raster to take them";
    }
}

// The coming scene's large rasters get their textures in frames before it, a band of rows at a
// time within each frame's share: a frame with no time to spare does nothing, a texture is made
// from a spare of its size at once but a new one only after kCreateAfterFrames and one a frame.
// A texture made ahead stays while its raster lives, though no frame draws it, and keeps the
// raster's pixels until one does (the CPU may put a group together from them). A frame that
// draws a raster whose texture is not whole yet shows all of it.
TEST(GpuPages, TexturesMadeAheadInBandsShowTheirWholeRaster) {
    const int w = 640, h = 480;
    OPEN_GL_WINDOW(gl, w, h);
    SDL_Renderer* renderer = gl.renderer();
    SDL_Texture* target = gl.target();
    {
        reel::render::GpuBackend gpu(renderer);
        ASSERT_TRUE(gpu.usable());
        gpu.keepRastersOnce(true);
        auto frames = [&](std::uint64_t n) {
            for (std::uint64_t i = 0; i < n; ++i) {
                gpu.draw(listAt({}, w, h));
            }
        };
        // A spare of the first size (the scene before's background).
        gpu.draw(listAt({pattern(600, 440, 1)}, w, h));
        frames(20);
        ASSERT_EQ(gpu.spareTextures(), 1u);

        auto ahead = pattern(600, 440, 2);
        auto fresh = pattern(560, 420, 3);
        auto second = pattern(560, 420, 4);
        gpu.preload(ahead);
        gpu.preload(fresh);
        gpu.preload(second);
        gpu.makeAhead(-1); // the frame took its whole share
        EXPECT_EQ(gpu.textures(), 0u);
        EXPECT_EQ(gpu.aheadQueued(), 3u);

        // Thin bands: the spare's raster is done over several frames, the others wait.
        int calls = 0;
        while (gpu.aheadQueued() == 3u && calls < 1000) {
            gpu.makeAhead(0.1);
            ++calls;
        }
        EXPECT_GT(calls, 1) << "a whole texture filled within a thin share";
        EXPECT_EQ(gpu.spareTextures(), 0u);
        EXPECT_EQ(gpu.textures(), 1u) << "new textures made before the scene before could free one";
        EXPECT_TRUE(ahead->hasPixels());

        frames(reel::render::GpuBackend::kCreateAfterFrames);
        for (std::size_t had = gpu.textures(); gpu.textures() < 3u && calls < 2000; ++calls) {
            gpu.makeAhead(0.1);
            EXPECT_LE(gpu.textures(), had + 1) << "more than one new texture in a frame";
            had = gpu.textures();
        }
        EXPECT_EQ(gpu.textures(), 3u);
        EXPECT_EQ(gpu.aheadQueued(), 1u); // the last one made is not filled yet

        // Kept, undrawn, past the frames an unused texture is kept for.
        frames(100);
        EXPECT_EQ(gpu.textures(), 3u);
        EXPECT_TRUE(ahead->hasPixels());

        for (const auto& r : {ahead, second}) {
            auto list = listAt({r}, w, h);
            cairo_surface_t* cpu = cpuPicture(list, w, h);
            std::vector<std::uint32_t> px = picture(renderer, target, gpu, list);
            EXPECT_EQ(differingPixels(cpu, px, w, h), 0) << "not the whole raster made ahead";
            EXPECT_EQ(gpu.textures(), 3u) << "drawn from a texture of its own made again";
            EXPECT_FALSE(r->hasPixels()); // kept once, as its texture, from the first frame
            cairo_surface_destroy(cpu);
        }
        gpu.makeAhead(1);
        EXPECT_EQ(gpu.aheadQueued(), 0u); // the one drawn unfilled is whole now
        fresh.reset();
        frames(20);
        EXPECT_EQ(gpu.textures(), 2u); // a texture made ahead goes with its raster
    }
}

} // namespace

#include "CpuPicture.h"
#include "GlWindow.h"
#include "GroupFrames.h"
#include "reel/Container.h"
#include "reel/Image.h"
#include "reel/Picture.h"
#include "reel/Shape.h"
#include "reel/render/DrawList.h"
#include "reel/render/Flattener.h"
#include "reel/render/GpuBackend.h"
#include "reel/render/GroupCompositor.h"
#include "reel/render/Raster.h"
#include "reel/render/RasterCache.h"

#include <SDL.h>
#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One window frame of the root (changing groups put together by the CPU up to 512 x 512), drawn
// into the target; its pixels.
std::vector<std::uint32_t> drawnFrame(reel::render::RasterCache& cache,
                                      const reel::DisplayObject& root,
                                      reel::render::GpuBackend& gpu, SDL_Renderer* renderer,
                                      SDL_Texture* target, reel::render::DrawList& list) {
    int w = 0, h = 0;
    SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    reel::render::Flattener flattener(cache);
    flattener.setCompositeLimit(512.0 * 512.0);
    flattener.flatten(root, {}, w, h, list);
    SDL_SetRenderTarget(renderer, target);
    gpu.drawFrame(list, 0xFFFFFF);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4),
              0);
    return px;
}

// What the layers draw of the root as it is now (a cache that has not seen it).
int worstAgainstLayers(const reel::DisplayObject& root, const reel::render::DrawList& list) {
    reel::render::DrawList layered;
    int worst = worstAgainstFresh(root, list, layered);
    EXPECT_GT(layered.ops.size(), layered.quads());
    return worst;
}

// A syrup pool (the syrup in its layer) under the dome's outline, in the parfait.
struct Pool {
    std::shared_ptr<reel::Container> root = std::make_shared<reel::Container>();
    std::shared_ptr<reel::Shape> dome = std::make_shared<reel::Shape>();
    std::shared_ptr<reel::Container> layer = std::make_shared<reel::Container>();
    std::shared_ptr<reel::Shape> syrup = std::make_shared<reel::Shape>();
    Pool() {
        auto parfait = std::make_shared<reel::Container>();
        parfait->setPosition(20, 10);
        dome->graphics().beginFill(0xFFFFFF);
        dome->graphics().drawEllipse(60, 50, 40, 45);
        syrup->graphics().beginFill(0x8E4A2A);
        syrup->graphics().drawRect(0, 0, 120, 40);
        syrup->setY(40);
        layer->addChild(syrup);
        parfait->addChild(dome);
        parfait->addChild(layer);
        root->addChild(parfait);
        layer->setMask(dome);
    }
};

// A piece cut in half the way a fruit is sliced: the whole piece masked by an upright box, the
// half turned and scaled as it falls open. In the window it is the piece's own quad clipped to
// the box: no layers, nothing put together, and drawn right even when the piece's pixels live
// only in its GPU texture (it was shown whole before). A box that grows shows at once.
TEST(MaskedGroups, APieceMaskedByABoxIsItsQuadClippedToTheBox) {
    const int w = 640, h = 480;
    OPEN_GL_WINDOW(gl, w, h);
    SDL_Renderer* renderer = gl.renderer();
    SDL_Texture* target = gl.target();

    // Stripes of colour, larger than an atlas page takes (a texture of its own).
    auto image = std::make_shared<reel::Image>(300, 220, 0xFFF2A03D);
    for (int x = 0; x < 300; x += 40) {
        image->fillRect({static_cast<double>(x), 0, 20, 220}, 0xFF5B8C3A);
    }
    image->fillRect({0, 100, 300, 20}, 0xFFC0304A);
    auto root = std::make_shared<reel::Container>();
    auto half = std::make_shared<reel::Container>();
    half->setPosition(180.4, 90.7);
    half->setRotation(7);
    half->setScale(1.3);
    auto piece = std::make_shared<reel::Picture>(image);
    auto box = std::make_shared<reel::Shape>();
    box->graphics().beginFill(0xFFFFFF);
    box->graphics().drawRect(0, 0, 150, 220);
    half->addChild(box);
    half->addChild(piece);
    root->addChild(half);

    reel::render::RasterCache cache;
    reel::render::GpuBackend gpu(renderer);
    ASSERT_TRUE(gpu.usable());
    gpu.keepRastersOnce(true);
    reel::render::DrawList list;
    auto frame = [&] { return drawnFrame(cache, *root, gpu, renderer, target, list); };

    box->setVisible(false); // shown whole first: its pixels go to the texture
    std::vector<std::uint32_t> whole = frame();
    auto raster = list.ops.at(0).raster;
    EXPECT_FALSE(raster->hasPixels());
    box->setVisible(true);
    piece->setMask(box);
    for (double boxScale : {1.0, 1.6}) {
        SCOPED_TRACE(testing::Message() << "box scaled " << boxScale);
        box->setScaleX(boxScale);
        std::vector<std::uint32_t> cut = frame();
        ASSERT_EQ(list.ops.size(), 1u);
        EXPECT_TRUE(list.ops[0].clipped);
        EXPECT_EQ(list.ops[0].raster, raster);
        // Inside the box the whole piece's pixels, outside the white behind it; pixels that the
        // box's edge crosses may be either.
        reel::Matrix toBox = box->globalMatrix().inverted();
        double sx = 1.3 * boxScale, sy = 1.3; // target pixels a unit of the box
        int worst = 0, inside = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                reel::Point p = toBox.apply(reel::Point{x + 0.5, y + 0.5});
                double fromEdge =
                    std::min({p.x * sx, (150 - p.x) * sx, p.y * sy, (220 - p.y) * sy});
                if (std::abs(fromEdge) < 1.5) {
                    continue;
                }
                std::size_t i = static_cast<std::size_t>(y) * w + x;
                std::uint32_t want = fromEdge > 0 ? whole[i] : 0xFFFFFFFFu;
                inside += fromEdge > 0;
                for (int sh = 0; sh < 32; sh += 8) {
                    worst = std::max(worst, std::abs(static_cast<int>((cut[i] >> sh) & 0xFF) -
                                                     static_cast<int>((want >> sh) & 0xFF)));
                }
            }
        }
        EXPECT_GT(inside, 20000);
        EXPECT_LE(worst, 2);
    }
}

// A piece shown whole first (its pixels went to its texture) and then masked by an outline
// that moves: the frame that first masks it draws it on layers and has the piece made again
// with its pixels; from the next frame on the group is put together by the CPU, looking as the
// layers drew it.
TEST(MaskedGroups, APieceKeptOnlyAsItsTextureIsMadeAgainToBePutTogether) {
    const int w = 400, h = 300;
    OPEN_GL_WINDOW(gl, w, h);
    SDL_Renderer* renderer = gl.renderer();
    SDL_Texture* target = gl.target();
    auto image = std::make_shared<reel::Image>(300, 220, 0xFFF2A03D);
    image->fillRect({0, 100, 300, 20}, 0xFFC0304A);
    auto root = std::make_shared<reel::Container>();
    auto piece = std::make_shared<reel::Picture>(image);
    piece->setPosition(40, 30);
    auto outline = std::make_shared<reel::Shape>();
    outline->graphics().beginFill(0xFFFFFF);
    outline->graphics().drawEllipse(190, 140, 120, 90);
    root->addChild(piece);
    root->addChild(outline);
    outline->setVisible(false);

    reel::render::RasterCache cache;
    reel::render::GpuBackend gpu(renderer);
    ASSERT_TRUE(gpu.usable());
    gpu.keepRastersOnce(true);
    reel::render::DrawList list;
    auto frame = [&] { return drawnFrame(cache, *root, gpu, renderer, target, list); };
    frame();
    ASSERT_FALSE(list.ops.at(0).raster->hasPixels());
    outline->setVisible(true);
    piece->setMask(outline);
    frame();
    EXPECT_GT(list.ops.size(), list.quads()); // on layers this once
    outline->setX(6);
    std::vector<std::uint32_t> composed = frame();
    ASSERT_EQ(list.ops.size(), 1u);
    EXPECT_TRUE(list.ops[0].aligned);
    // What the layers draw of it now, on the CPU.
    reel::render::RasterCache fresh;
    reel::render::DrawList layered;
    reel::render::Flattener(fresh).flatten(*root, {}, w, h, layered);
    cairo_surface_t* want = cpuPicture(layered, w, h);
    cairo_surface_t* got = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(composed.data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
    EXPECT_LE(worstDifference(got, want), 2);
    cairo_surface_destroy(got);
    cairo_surface_destroy(want);
}

// A syrup pool under the dome that stopped spreading while the parfait flashes a colour: drawn
// from the group's last picture, tinted once and kept so while the tint stays, and looking as
// the layers draw it.
TEST(MaskedGroups, AnUnchangedGroupUnderAColourTransformIsTintedOnce) {
    Pool pool;
    reel::ColorTransform flash;
    flash.redMul = 0.5;
    flash.greenAdd = 60;
    pool.layer->setColorTransform(flash);
    reel::render::RasterCache cache;
    reel::render::DrawList list;
    auto frame = [&] {
        reel::render::Flattener flattener(cache);
        flattener.setCompositeLimit(512.0 * 512.0);
        flattener.flatten(*pool.root, {}, 160, 120, list);
        EXPECT_EQ(list.ops.size(), 1u);
        return list.ops.empty() ? nullptr : list.ops[0].raster;
    };
    frame(); // put together and tinted
    auto tinted = frame();
    EXPECT_EQ(frame(), tinted); // kept, not tinted again
    EXPECT_LE(worstAgainstLayers(*pool.root, list), 3);
}

// The pool rising with the window's compositor: the frame that changes it shows its last
// picture while the new one is made off the game thread; the new one shows at the first frame
// after it is done, an unchanged pool hands in no work, and a pool that changes again while a
// picture is being made comes to show its latest state.
TEST(MaskedGroups, AChangingGroupShowsItsLastPictureWhileTheNewOneIsMade) {
    Pool pool;
    reel::render::RasterCache cache;
    reel::render::GroupCompositor compositor;
    reel::render::DrawList list;
    auto frame = [&] { return compositorFrame(cache, compositor, *pool.root, 160, 120, list); };
    auto first = frame(); // nothing to show meanwhile: put together at once
    EXPECT_FALSE(compositor.busy(*pool.layer));
    EXPECT_LE(worstAgainstLayers(*pool.root, list), 3);

    pool.syrup->setY(31); // the pool rises
    EXPECT_EQ(frame(), first);
    EXPECT_TRUE(compositor.busy(*pool.layer));
    compositor.wait();
    auto risen = frame();
    EXPECT_NE(risen, first);
    EXPECT_LE(worstAgainstLayers(*pool.root, list), 3);
    EXPECT_EQ(frame(), risen);
    EXPECT_FALSE(compositor.busy(*pool.layer));

    pool.syrup->setY(22);
    EXPECT_EQ(frame(), risen); // made for 22 meanwhile
    pool.dome->setY(6);
    auto shown = frame(); // risen while 22 is made, or 22 once it is done
    EXPECT_NE(shown, first);
    compositor.wait();
    frame(); // the moved dome is handed in, if it was not yet
    compositor.wait();
    auto last = frame();
    EXPECT_NE(last, risen);
    EXPECT_LE(worstAgainstLayers(*pool.root, list), 3);
    EXPECT_EQ(frame(), last);
    EXPECT_FALSE(compositor.busy(*pool.layer));
}

} // namespace

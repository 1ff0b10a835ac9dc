// Renderer benchmarks on the busy reference scene at 1280 × 768 (64 SVG items, a quarter moving,
// a quarter rotating, a quarter scaling, ten text fields, a masked group with an erase):
//   GameThreadFrame       the stage's tick, flattening, cache upkeep, submitting the list and
//                         handing it to the driver (present excluded); budget 0.5 ms
//   GpuWindowFrame        a whole window frame on SDL2's renderer (Mesa under Xvfb here)
//   CairoVectorsPerFrame  cairo drawing the scene's vectors, text, filters, mask and erase every
//                         frame, uploaded and presented: the same work done the direct way
//   CpuStageToImage       the CPU backend drawing the whole stage into an image (warm cache)
//   CpuStageToImageCold   the same with nothing cached; budget 30 ms
//   SceneEntryFrame       the game-thread frame entering a busy scene, its art made ahead (1)
//                         or not (0); budget 33 ms
// Each checks after its run that the last frame was the whole scene (every piece of art drawn,
// every quad there, the picture matching the CPU backend's) and fails otherwise. For ratios at
// equal cores, run with LP_NUM_THREADS=1 (Mesa's rasteriser on one thread, as cairo is).
#include "BusyScene.h"
#include "CpuPicture.h"
#include "XvfbDisplay.h"
#include "reel/Art.h"
#include "reel/Clip.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/Picture.h"
#include "reel/Shape.h"
#include "reel/Stage.h"
#include "reel/TextField.h"
#include "reel/TextLayout.h"
#include "reel/render/ArtStore.h"
#include "reel/render/CpuBackend.h"
#include "reel/render/DrawList.h"
#include "reel/render/Flattener.h"
#include "reel/render/GpuBackend.h"
#include "reel/render/Raster.h"
#include "reel/render/RasterCache.h"
#include "reel/render/RasterPrewarm.h"
#include "reel/render/Rasterizer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kW = 1280, kH = 768;

std::string artDir() {
    const char* env = std::getenv("FROSTY_SOURCE_DIR");
    return std::string(env != nullptr ? env : FROSTY_SOURCE_DIR) + "/assets/art";
}

// One X display and GL window for the whole run.
class Gpu {
public:
    static Gpu& get() {
        static Gpu gpu;
        return gpu;
    }
    bool ok() const { return renderer_ != nullptr && backend_ && backend_->usable(); }
    SDL_Renderer* renderer() const { return renderer_; }
    reel::render::GpuBackend& backend() { return *backend_; }

private:
    Gpu() {
        if (std::getenv("DISPLAY") == nullptr) {
            display_ = std::make_unique<XvfbDisplay>();
            if (!display_->available()) {
                return;
            }
            setenv("DISPLAY", display_->name().c_str(), 1);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return;
        }
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        // As the window host makes it: no depth or stencil buffer.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        window_ = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_OPENGL);
        if (window_ == nullptr) {
            return;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
        if (renderer_ != nullptr) {
            backend_ = std::make_unique<reel::render::GpuBackend>(renderer_);
        }
    }
    std::unique_ptr<XvfbDisplay> display_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<reel::render::GpuBackend> backend_;
};

// The busy scene on a stage, ticked and flattened for a 1280 x 768 target each frame. Every
// benchmark makes its own, with the art documents parsed afresh, so none inherits another's state.
struct FlattenedScene {
    FlattenedScene() : scene(artDir()), stage(std::make_shared<reel::Stage>()), flattener(cache) {
        reel::render::ArtStore::instance().clear();
        stage->addChild(scene.root());
    }
    ~FlattenedScene() { stage->removeChildren(); }
    void next() {
        ++tick;
        scene.update(tick);
        stage->tick(tick * reel::Stage::kTickMs);
        flattener.flatten(*stage, {}, kW, kH, list);
    }
    BusyScene scene;
    std::shared_ptr<reel::Stage> stage;
    reel::render::RasterCache cache;
    reel::render::Flattener flattener;
    reel::render::DrawList list;
    int tick = 0;
};

// What a whole frame of the busy scene is made of at the least: the background, 64 pieces of
// art, ten texts and the masked group (one cached raster, or its layers while it changes). A
// frame with fewer quads lost part of the scene.
constexpr std::size_t kWholeSceneQuads = 76;

// The share of pixels (0..1) where two 1280 x 768 ARGB pictures differ by more than `tolerance`
// in some channel.
double differingShare(const std::uint8_t* a, int strideA, const std::uint8_t* b, int strideB,
                      int tolerance) {
    long differing = 0;
    for (int y = 0; y < kH; ++y) {
        const std::uint8_t* ra = a + static_cast<std::ptrdiff_t>(y) * strideA;
        const std::uint8_t* rb = b + static_cast<std::ptrdiff_t>(y) * strideB;
        for (int x = 0; x < kW * 4; x += 4) {
            for (int c = 0; c < 3; ++c) {
                if (std::abs(ra[x + c] - rb[x + c]) > tolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return static_cast<double>(differing) / (kW * kH);
}

// Aborts the benchmark unless the frame just drawn was the whole scene: every piece of art drawn,
// every quad there, and the picture (when given) matching the CPU backend's reference picture
// of the same frame within `share` of its pixels.
bool wholeScene(benchmark::State& state, const FlattenedScene& f, const std::uint8_t* picture,
                int stride, double share) {
    if (reel::render::ArtStore::instance().failedDraws() != 0) {
        state.SkipWithError("art failed to draw: the scene is not whole");
        return false;
    }
    if (f.list.quads() < kWholeSceneQuads) {
        state.SkipWithError(("the frame has " + std::to_string(f.list.quads()) + " quads, not " +
                             std::to_string(kWholeSceneQuads))
                                .c_str());
        return false;
    }
    if (picture != nullptr) {
        cairo_surface_t* ref = cpuPicture(f.list, kW, kH);
        double d = differingShare(cairo_image_surface_get_data(ref),
                                  cairo_image_surface_get_stride(ref), picture, stride, 40);
        cairo_surface_destroy(ref);
        state.counters["differing"] = d;
        if (d > share) {
            state.SkipWithError("the picture differs from the reference picture");
            return false;
        }
    }
    state.counters["quads"] = static_cast<double>(f.list.quads());
    return true;
}

std::vector<std::uint8_t> readFrame(SDL_Renderer* renderer) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kW) * kH * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4);
    return pixels;
}

Gpu* gpuOrSkip(benchmark::State& state) {
    Gpu& gpu = Gpu::get();
    if (!gpu.ok()) {
        state.SkipWithError("no OpenGL renderer (Xvfb and Mesa needed)");
        return nullptr;
    }
    return &gpu;
}

// The whole game-thread frame: the stage's tick, flattening, cache upkeep, submitting the list
// and handing the batched commands to the driver. Present (where the driver rasterises and the
// thread waits for the display) is left out.
void GameThreadFrame(benchmark::State& state) {
    Gpu* gpu = gpuOrSkip(state);
    if (gpu == nullptr) {
        return;
    }
    FlattenedScene f;
    for (auto _ : state) {
        f.next();
        gpu->backend().drawFrame(f.list, 0xFFFFFF);
        SDL_RenderFlush(gpu->renderer());
        state.PauseTiming();
        SDL_RenderPresent(gpu->renderer());
        state.ResumeTiming();
    }
    f.next();
    gpu->backend().drawFrame(f.list, 0xFFFFFF);
    auto frame = readFrame(gpu->renderer());
    SDL_RenderPresent(gpu->renderer());
    wholeScene(state, f, frame.data(), kW * 4, 0.01);
}

void GpuWindowFrame(benchmark::State& state) {
    Gpu* gpu = gpuOrSkip(state);
    if (gpu == nullptr) {
        return;
    }
    FlattenedScene f;
    std::uint32_t pixel = 0;
    for (auto _ : state) {
        f.next();
        gpu->backend().drawFrame(f.list, 0xFFFFFF);
        // Reading one pixel waits for the frame to be drawn.
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(gpu->renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        SDL_RenderPresent(gpu->renderer());
    }
    benchmark::DoNotOptimize(pixel);
    f.next();
    gpu->backend().drawFrame(f.list, 0xFFFFFF);
    auto frame = readFrame(gpu->renderer());
    SDL_RenderPresent(gpu->renderer());
    wholeScene(state, f, frame.data(), kW * 4, 0.01);
}

// The baseline: cairo drawing every vector of the scene straight each frame (SVG through
// librsvg, text with Pango), with the same filters, mask and erase as the renderer, then
// uploading the picture and presenting it, so that both do a whole window frame's work.
class VectorPainter {
public:
    explicit VectorPainter(const reel::DisplayObject& root) { findMasks(root); }

    void paint(cairo_t* cr, const reel::DisplayObject& o, const reel::Matrix& parent) {
        if (!o.visible() || masks_.count(&o) != 0) {
            return;
        }
        reel::Matrix m = parent * o.localMatrix();
        if (o.mask()) {
            cairo_push_group(cr);
            content(cr, o, m);
            cairo_pattern_t* drawn = cairo_pop_group(cr);
            cairo_push_group(cr);
            const reel::DisplayObject* maskParent = o.mask()->parent();
            reel::Matrix mm =
                (maskParent != nullptr ? maskParent->globalMatrix() : reel::Matrix{}) *
                o.mask()->localMatrix();
            content(cr, *o.mask(), mm);
            cairo_pattern_t* mask = cairo_pop_group(cr);
            cairo_set_source(cr, drawn);
            cairo_mask(cr, mask);
            cairo_pattern_destroy(mask);
            cairo_pattern_destroy(drawn);
            return;
        }
        content(cr, o, m);
    }

private:
    void findMasks(const reel::DisplayObject& o) {
        if (o.mask()) {
            masks_.insert(o.mask().get());
        }
        if (const auto* c = dynamic_cast<const reel::Container*>(&o)) {
            for (const auto& child : c->children()) {
                findMasks(*child);
            }
        }
    }

    void content(cairo_t* cr, const reel::DisplayObject& o, const reel::Matrix& m) {
        if (!o.filters().empty()) {
            filtered(cr, o, m);
            return;
        }
        cairo_save(cr);
        if (o.blendMode() == reel::BlendMode::Erase) {
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        }
        if (const auto* c = dynamic_cast<const reel::Container*>(&o)) {
            cairo_push_group(cr); // an erasing child erases only what its container drew
            for (const auto& child : c->children()) {
                paint(cr, *child, m);
            }
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
        } else {
            cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
            cairo_set_matrix(cr, &cm);
            leaf(cr, o);
        }
        cairo_restore(cr);
    }

    void leaf(cairo_t* cr, const reel::DisplayObject& o) {
        if (const auto* art = dynamic_cast<const reel::Art*>(&o)) {
            reel::render::ArtStore::instance().draw(cr, art->path(), art->localBounds());
        } else if (const auto* text = dynamic_cast<const reel::TextField*>(&o)) {
            text->layout().draw(cr);
        } else if (const auto* shape = dynamic_cast<const reel::Shape*>(&o)) {
            reel::render::Rasterizer::paintShape(cr, shape->graphics());
        } else if (const auto* pic = dynamic_cast<const reel::Picture*>(&o)) {
            if (pic->image()) {
                auto r = reel::render::Rasterizer::image(*pic->image());
                cairo_set_source_surface(cr, r->surface(), 0, 0);
                cairo_paint(cr);
            }
        }
    }

    // Drawn upright into a raster at the scale shown, filtered, then painted transformed.
    void filtered(cairo_t* cr, const reel::DisplayObject& o, const reel::Matrix& m) {
        double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
        auto raster = reel::render::Rasterizer::draw(o.localBounds(), sx, sy, [&](cairo_t* up) {
            if (const auto* c = dynamic_cast<const reel::Container*>(&o)) {
                for (const auto& child : c->children()) {
                    paint(up, *child, {});
                }
            } else {
                leaf(up, o);
            }
        });
        if (!raster) {
            return;
        }
        auto out = reel::render::Rasterizer::filter(*raster, o.filters(), sx);
        cairo_save(cr);
        cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
        cairo_set_matrix(cr, &cm);
        cairo_translate(cr, out->originX(), out->originY());
        cairo_scale(cr, 1 / out->scaleX(), 1 / out->scaleY());
        cairo_set_source_surface(cr, out->surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    std::unordered_set<const reel::DisplayObject*> masks_;
};

void CairoVectorsPerFrame(benchmark::State& state) {
    Gpu* gpu = gpuOrSkip(state);
    if (gpu == nullptr) {
        return;
    }
    FlattenedScene f; // the same scene, ticked; its flattening is only the reference picture
    VectorPainter painter(*f.stage);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(s);
    SDL_Texture* texture = SDL_CreateTexture(gpu->renderer(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, kW, kH);
    std::uint32_t pixel = 0;
    auto frame = [&] {
        ++f.tick;
        f.scene.update(f.tick);
        f.stage->tick(f.tick * reel::Stage::kTickMs);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        painter.paint(cr, *f.stage, {});
        cairo_surface_flush(s);
        SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(s),
                          cairo_image_surface_get_stride(s));
        SDL_RenderCopy(gpu->renderer(), texture, nullptr, nullptr);
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(gpu->renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        SDL_RenderPresent(gpu->renderer());
    };
    for (auto _ : state) {
        frame();
    }
    benchmark::DoNotOptimize(pixel);
    frame();
    f.flattener.flatten(*f.stage, {}, kW, kH, f.list);
    // Vectors drawn straight and rasters composited differ only along edges.
    wholeScene(state, f, cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s), 0.03);
    SDL_DestroyTexture(texture);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

void CpuStageToImage(benchmark::State& state) {
    FlattenedScene f;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(s);
    for (auto _ : state) {
        f.next();
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        reel::render::CpuBackend::draw(f.list, cr);
        cairo_surface_flush(s);
    }
    wholeScene(state, f, nullptr, 0, 0);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

// The stage drawn into an image with nothing cached (a screenshot or the saved picture taken on
// a scene's first frame): every raster made afresh. Budget 30 ms.
void CpuStageToImageCold(benchmark::State& state) {
    FlattenedScene f;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(s);
    for (auto _ : state) {
        f.cache.clear();
        if (state.range(0) != 0) {
            reel::render::ArtStore::instance().clear(); // the art's documents parsed again too
        }
        f.next();
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        reel::render::CpuBackend::draw(f.list, cr);
        cairo_surface_flush(s);
    }
    wholeScene(state, f, nullptr, 0, 0);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

// Entering a busy scene: the game-thread frame that first shows it (the goto, flattening, the
// rasters it needs, submitting), with its art made ahead by the prewarm while the previous
// scene played (1) or not (0). Budget: no frame over 33 ms at a scene change.
std::string sceneLibrary() {
    std::string items;
    const char* pieces[] = {"fruit_1_strawberry", "title_snowflake",  "ui_btn_play",
                            "tool_whisk",         "ingredient_sugar", "deco_fruit_1_strawberry"};
    for (int i = 0; i < 64; ++i) {
        items += std::string(i ? "," : "") + R"({"spans": [{"art": ")" + pieces[i % 6] +
                 R"(", "x": )" + std::to_string(80 + (i % 11) * 112) + R"(, "y": )" +
                 std::to_string(70 + (i / 11) * 110) + R"(, "scale": )" +
                 std::to_string(0.75 + 0.05 * (i % 5)) + "}]}";
    }
    return R"({"symbols": {"Busy": {"layers": [{"spans": [{"art": "bg_kitchen_counter"}]},)" +
           items +
           R"(]}, "Main": {"frames": 2, "layers": [{"spans": [{"frames": [2, 2], "symbol": "Busy"}]}]}}})";
}

void SceneEntryFrame(benchmark::State& state) {
    Gpu* gpu = gpuOrSkip(state);
    if (gpu == nullptr) {
        return;
    }
    reel::Library lib;
    auto loaded = reel::LibraryLoader::loadText(lib, "scene.json", sceneLibrary(), artDir());
    if (!loaded.ok()) {
        state.SkipWithError(loaded.errors.front().c_str());
        return;
    }
    std::size_t quads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reel::render::ArtStore::instance().clear();
        reel::render::RasterCache cache;
        reel::render::RasterPrewarm prewarm(cache);
        reel::render::Flattener flattener(cache);
        reel::render::DrawList list;
        auto stage = std::make_shared<reel::Stage>();
        auto main = lib.create("Main");
        stage->addChild(main);
        if (state.range(0) != 0) {
            prewarm.prepare(reel::render::RasterPrewarm::artOf(lib, *main->symbol(), 2, 1.0));
            while (prewarm.pending() > 0) { // the previous scene plays meanwhile
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                prewarm.collect();
            }
        }
        state.ResumeTiming();
        main->gotoAndStop(2);
        flattener.flatten(*stage, {}, kW, kH, list);
        gpu->backend().drawFrame(list, 0xFFFFFF);
        SDL_RenderFlush(gpu->renderer());
        state.PauseTiming();
        SDL_RenderPresent(gpu->renderer());
        quads = list.quads();
        stage->removeChildren();
        state.ResumeTiming();
    }
    state.counters["quads"] = static_cast<double>(quads);
    if (quads != 65 || reel::render::ArtStore::instance().failedDraws() != 0) {
        state.SkipWithError("the scene was not drawn whole");
    }
}

} // namespace

BENCHMARK(GameThreadFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(GpuWindowFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(CairoVectorsPerFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(CpuStageToImage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(SceneEntryFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(CpuStageToImageCold)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

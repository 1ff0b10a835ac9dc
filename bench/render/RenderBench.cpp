// Renderer benchmarks on the busy reference scene at 1280 × 768 (64 SVG items, a quarter moving,
// a quarter rotating, a quarter scaling, ten text fields, a masked group with an erase):
//   GameThreadFrame       flattening, cache upkeep and submitting the list to the GPU backend
//   GpuWindowFrame        a whole window frame on SDL2's renderer (Mesa under Xvfb here)
//   CairoVectorsPerFrame  cairo drawing the scene's vectors and text every frame, for comparison
//   CpuStageToImage       the CPU backend drawing the whole stage into an image
#include "BusyScene.h"
#include "XvfbDisplay.h"
#include "reel/Art.h"
#include "reel/Picture.h"
#include "reel/Shape.h"
#include "reel/TextField.h"
#include "reel/TextLayout.h"
#include "reel/render/ArtStore.h"
#include "reel/render/CpuBackend.h"
#include "reel/render/DrawList.h"
#include "reel/render/Flattener.h"
#include "reel/render/GpuBackend.h"
#include "reel/render/RasterCache.h"
#include "reel/render/Rasterizer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <chrono>
#include <cstdlib>
#include <memory>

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

// The busy scene, moved on a tick and flattened for a 1280 x 768 target each frame.
struct FlattenedScene {
    FlattenedScene() : scene(artDir()), flattener(cache) {}
    void next() {
        scene.update(++tick);
        flattener.flatten(*scene.root(), {}, kW, kH, list);
    }
    BusyScene scene;
    reel::render::RasterCache cache;
    reel::render::Flattener flattener;
    reel::render::DrawList list;
    int tick = 0;
};

Gpu* gpuOrSkip(benchmark::State& state) {
    Gpu& gpu = Gpu::get();
    if (!gpu.ok()) {
        state.SkipWithError("no OpenGL renderer (Xvfb and Mesa needed)");
        return nullptr;
    }
    return &gpu;
}

void GameThreadFrame(benchmark::State& state) {
    Gpu* gpu = gpuOrSkip(state);
    if (gpu == nullptr) {
        return;
    }
    FlattenedScene f;
    for (auto _ : state) {
        f.next();
        gpu->backend().drawFrame(f.list, 0xFFFFFF); // queued; the driver runs it at present
        state.PauseTiming();
        SDL_RenderPresent(gpu->renderer());
        state.ResumeTiming();
    }
    state.counters["quads"] = static_cast<double>(f.list.quads());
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
}

// Draws every vector of the scene straight with cairo (SVG through librsvg, text with Pango).
void drawVectors(cairo_t* cr, const reel::DisplayObject& o, const reel::Matrix& parent) {
    if (!o.visible()) {
        return;
    }
    reel::Matrix m = parent * o.localMatrix();
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_save(cr);
    cairo_set_matrix(cr, &cm);
    if (const auto* art = dynamic_cast<const reel::Art*>(&o)) {
        reel::render::ArtStore::instance().draw(cr, art->path(), art->localBounds());
    } else if (const auto* text = dynamic_cast<const reel::TextField*>(&o)) {
        text->layout().draw(cr);
    } else if (const auto* shape = dynamic_cast<const reel::Shape*>(&o)) {
        reel::render::Rasterizer::paintShape(cr, shape->graphics());
    } else if (const auto* c = dynamic_cast<const reel::Container*>(&o)) {
        cairo_restore(cr);
        for (const auto& child : c->children()) {
            drawVectors(cr, *child, m);
        }
        return;
    }
    cairo_restore(cr);
}

void CairoVectorsPerFrame(benchmark::State& state) {
    BusyScene scene(artDir());
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(s);
    int t = 0;
    for (auto _ : state) {
        scene.update(++t);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        drawVectors(cr, *scene.root(), {});
        cairo_surface_flush(s);
    }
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
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

} // namespace

BENCHMARK(GameThreadFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(GpuWindowFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(CairoVectorsPerFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(CpuStageToImage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

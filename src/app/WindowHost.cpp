#include "app/WindowHost.h"

#include "app/Game.h"
#include "app/InputDelivery.h"
#include "app/TiltKeys.h"
#include "platform/Log.h"
#include "reel/Clip.h"
#include "reel/KeyEvent.h"
#include "reel/Stage.h"
#include "reel/render/DrawList.h"
#include "reel/render/Flattener.h"
#include "reel/render/GpuBackend.h"
#include "reel/render/GroupCompositor.h"
#include "reel/render/Raster.h"
#include "reel/render/RasterCache.h"
#include "reel/render/RasterPrewarm.h"
#include "reel/render/StageRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <thread>

namespace app {

struct WindowHost::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    bool handShown = false;
    bool active = true;
    bool fullscreen = false;
    SDL_Rect windowed{0, 0, 0, 0}; // where the window was before full screen
    std::unique_ptr<reel::render::GpuBackend> gpu;
    reel::render::RasterCache cache;
    reel::render::RasterPrewarm prewarm{cache};
    reel::render::GroupCompositor compositor; // changing masked groups, off the game thread
    reel::render::DrawList list;
    int outW = 0, outH = 0;

    ~Impl() {
        gpu.reset();
        if (hand != nullptr) {
            SDL_FreeCursor(hand);
        }
        if (arrow != nullptr) {
            SDL_FreeCursor(arrow);
        }
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        // Video stays initialised until the process ends: closing the display here would
        // unload the OpenGL driver while it still holds its own memory.
    }

    // Window pixels to stage units (the stage fills the window exactly).
    reel::Point toStage(double x, double y) const {
        int w = 1, h = 1;
        SDL_GetWindowSize(window, &w, &h);
        return {x * reel::Stage::kWidth / std::max(1, w),
                y * reel::Stage::kHeight / std::max(1, h)};
    }
};

WindowHost::WindowHost(Game& game, platform::ManualClock& clock) : game_(game), clock_(clock) {}

WindowHost::~WindowHost() {
    if (auto* renderer =
            dynamic_cast<reel::render::StageRenderer*>(game_.stage().renderSupport())) {
        renderer->setPictureSource(nullptr);
    }
}

long WindowHost::msSince(std::chrono::steady_clock::time_point t) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t)
            .count());
}

bool WindowHost::open(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        platform::Log::line("[window] no display: ", SDL_GetError());
        return false;
    }
    auto impl = std::make_unique<Impl>();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl,opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The compositor never uses depth or stencil: without those buffers software OpenGL does
    // less work a frame, and every GPU keeps less memory.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    impl->window = SDL_CreateWindow("Frosty Chef", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl->window == nullptr) {
        platform::Log::line("[window] cannot open a window: ", SDL_GetError());
        return false;
    }
    impl->renderer =
        SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (impl->renderer == nullptr) {
        platform::Log::line("[window] no GPU renderer: ", SDL_GetError());
        return false;
    }
    impl->gpu = std::make_unique<reel::render::GpuBackend>(impl->renderer);
    if (!impl->gpu->usable()) {
        return false;
    }
    // The window's rasters are drawn by the GPU only: each is kept once, as its texture.
    impl->gpu->keepRastersOnce(true);
    // The raster cache takes the device's share of memory (the default where it is unknown).
    unsigned long long memory = 0;
    if (platform::Services* services = game_.services()) {
        memory = services->device().memoryBytes();
    }
    impl->cache.setBudget(reel::render::RasterCache::budgetFor(memory));
    impl->prewarm.attach(); // art at new scales is made off the game thread
    platform::Log::line("[window] raster cache budget ", impl->cache.budget() / (1024 * 1024),
                        " MiB");
    SDL_RendererInfo info;
    SDL_GetRendererInfo(impl->renderer, &info);
    impl->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    impl->hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_GetRendererOutputSize(impl->renderer, &impl->outW, &impl->outH);
    platform::Log::line("[window] open ", width, "x", height, " on ", info.name, ", drawing at ",
                        impl->outW, "x", impl->outH,
                        started_ ? " after " + std::to_string(msSince(*started_)) + " ms" : "");
    impl_ = std::move(impl);
    // Pictures of the stage are drawn from the window's rasters rather than rasterised again.
    if (auto* renderer =
            dynamic_cast<reel::render::StageRenderer*>(game_.stage().renderSupport())) {
        renderer->setPictureSource(
            [this](const reel::DisplayObject& root, int w, int h) { return picture(root, w, h); });
    }
    return true;
}

bool WindowHost::handleEvents() {
    reel::Stage& stage = game_.stage();
    Impl& w = *impl_;
    SDL_Event ev;
    while (SDL_PollEvent(&ev) != 0) {
        switch (ev.type) {
        case SDL_QUIT:
            platform::Log::line("[window] closed");
            return false;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                if (w.active) {
                    w.active = false;
                    platform::Log::line("[window] deactivate");
                    stage.lifecycle(reel::Event::DEACTIVATE);
                }
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                if (!w.active) {
                    w.active = true;
                    platform::Log::line("[window] activate");
                    stage.lifecycle(reel::Event::ACTIVATE);
                }
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                SDL_GetRendererOutputSize(w.renderer, &w.outW, &w.outH);
                platform::Log::line("[window] size ", ev.window.data1, "x", ev.window.data2,
                                    ", drawing at ", w.outW, "x", w.outH);
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT) {
                reel::Point p = w.toStage(ev.button.x, ev.button.y);
                bool down = ev.type == SDL_MOUSEBUTTONDOWN;
                platform::Log::line("[window] pointer ", down ? "down" : "up", " at ", p.x, " ",
                                    p.y);
                if (down) {
                    stage.pointerDown(p);
                } else {
                    stage.pointerUp(p);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which != SDL_TOUCH_MOUSEID) {
                stage.pointerMove(w.toStage(ev.motion.x, ev.motion.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Touch coordinates are 0..1 of the window.
            reel::Point p{ev.tfinger.x * reel::Stage::kWidth, ev.tfinger.y * reel::Stage::kHeight};
            if (ev.type == SDL_FINGERDOWN) {
                platform::Log::line("[window] touch down at ", p.x, " ", p.y);
                stage.pointerDown(p);
            } else if (ev.type == SDL_FINGERUP) {
                stage.pointerUp(p);
            } else {
                stage.pointerMove(p);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Keycode k = ev.key.keysym.sym;
            bool down = ev.type == SDL_KEYDOWN;
            if (k == SDLK_F11) {
                if (down && ev.key.repeat == 0) {
                    toggleFullscreen();
                }
                break;
            }
            std::string name;
            if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
                name = reel::KeyEvent::BACK;
            } else if (k == SDLK_F1 || k == SDLK_MENU) {
                name = reel::KeyEvent::MENU;
            } else if (k == SDLK_AC_SEARCH) {
                name = reel::KeyEvent::SEARCH;
            } else {
                name = SDL_GetKeyName(k);
                std::transform(name.begin(), name.end(), name.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            }
            if (name.empty()) {
                break;
            }
            tiltKey(name, down, ev.key.repeat != 0);
            if (down) {
                platform::Log::line("[window] key ", name);
                if (!InputDelivery::keyDown(game_, name)) {
                    return false;
                }
            } else {
                stage.keyUp(name);
            }
            break;
        }
        default:
            break;
        }
    }
    return true;
}

// Full screen is a borderless window over the whole display, asked of the window system like
// any other move and resize: a desktop without a window manager honours that too (it ignores a
// full-screen request), and the size it reports back is the size drawn at.
void WindowHost::toggleFullscreen() {
    Impl& w = *impl_;
    if (!w.fullscreen) {
        SDL_GetWindowPosition(w.window, &w.windowed.x, &w.windowed.y);
        SDL_GetWindowSize(w.window, &w.windowed.w, &w.windowed.h);
        SDL_Rect display{0, 0, 0, 0};
        int index = SDL_GetWindowDisplayIndex(w.window);
        if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0 || display.w <= 0 ||
            display.h <= 0) {
            platform::Log::line("[window] full screen: no display size: ", SDL_GetError());
            return;
        }
        w.fullscreen = true;
        SDL_SetWindowBordered(w.window, SDL_FALSE);
        SDL_SetWindowPosition(w.window, display.x, display.y);
        SDL_SetWindowSize(w.window, display.w, display.h);
    } else {
        w.fullscreen = false;
        SDL_SetWindowBordered(w.window, SDL_TRUE);
        SDL_SetWindowSize(w.window, w.windowed.w, w.windowed.h);
        SDL_SetWindowPosition(w.window, w.windowed.x, w.windowed.y);
    }
    SDL_GetRendererOutputSize(w.renderer, &w.outW, &w.outH);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w.window, &ww, &wh);
    platform::Log::line("[window] full screen ", w.fullscreen ? "on" : "off", ": ", ww, "x", wh,
                        ", drawing at ", w.outW, "x", w.outH);
}

reel::Image WindowHost::picture(const reel::DisplayObject& root, int width, int height) {
    Impl& w = *impl_;
    // Only at the window's own size do the window's rasters serve as they are; a picture of
    // another size is left to the CPU, its art made ahead on a worker (rasterising it here, on
    // the game thread, would cost several frames).
    if (width <= 0 || height <= 0 || width != w.outW || height != w.outH) {
        platform::Log::line("[window] a picture of ", width, "x", height,
                            " is not drawn at the window's size (", w.outW, "x", w.outH, ")");
        return {};
    }
    auto start = std::chrono::steady_clock::now();
    // Drawn where frames are, never shown: the next frame draws over it whole.
    reel::Matrix toPicture{width / reel::Stage::kWidth, 0, 0, height / reel::Stage::kHeight, 0, 0};
    reel::render::DrawList list;
    reel::render::Flattener flattener(w.cache);
    flattener.setCompositeLimit(512.0 * 512.0);
    flattener.flatten(root, toPicture, width, height, list);
    SDL_SetRenderTarget(w.renderer, nullptr);
    w.gpu->drawFrame(list, 0xFFFFFF);
    // Read back a band of rows at a time: the renderer copies each through a buffer of its own.
    reel::Image picture(width, height);
    auto& pixels = picture.pixels();
    constexpr int kBand = 64;
    for (int y = 0; y < height; y += kBand) {
        SDL_Rect band{0, y, width, std::min(kBand, height - y)};
        if (SDL_RenderReadPixels(w.renderer, &band, SDL_PIXELFORMAT_ARGB8888,
                                 pixels.data() + static_cast<std::size_t>(y) * width,
                                 width * 4) != 0) {
            platform::Log::line("[window] cannot read a picture back: ", SDL_GetError());
            return {};
        }
    }
    platform::Log::line("[window] picture ", width, "x", height,
                        " drawn from the window's rasters in ", msSince(start), " ms");
    return picture;
}

void WindowHost::render() {
    Impl& w = *impl_;
    reel::Stage& stage = game_.stage();
    stage.screenUpdated();
    if (w.outW <= 0 || w.outH <= 0) {
        return;
    }
    // Art is rasterised for the window's own resolution: the stage's scale is in the matrix.
    reel::Matrix toWindow{w.outW / reel::Stage::kWidth, 0, 0, w.outH / reel::Stage::kHeight, 0, 0};
    // The next scene's art is made on the worker while this one plays.
    auto preparations = stage.takePreparations();
    if (!preparations.empty()) {
        platform::Log::line("[window] next scene: raster cache ", w.cache.bytes() >> 10, " KiB of ",
                            w.cache.budget() >> 10, " KiB, ", w.gpu->textures(), " textures; ",
                            w.gpu->pages(), " atlas pages ", w.gpu->pageBytes() >> 10, " KiB, ",
                            w.gpu->spareTextures(), " spare textures ", w.gpu->spareBytes() >> 10,
                            " KiB");
    }
    for (const auto& p : preparations) {
        auto clip = p.clip.lock();
        if (clip && clip->symbol() != nullptr && clip->library() != nullptr) {
            reel::Matrix m = toWindow * clip->globalMatrix();
            w.prewarm.prepare(reel::render::RasterPrewarm::artOf(*clip->library(), *clip->symbol(),
                                                                 p.frame, std::hypot(m.a, m.b)));
        }
    }
    w.prewarm.collect();
    // The coming scene's large rasters (backgrounds) get their textures in the frames of the
    // scene before that have time to spare (see run): making and filling one costs software
    // OpenGL 1-3 ms.
    for (auto& r : w.prewarm.takeOffered()) {
        if (auto raster = r.lock();
            raster && (raster->width() > reel::render::GpuBackend::kMaxPackedSide ||
                       raster->height() > reel::render::GpuBackend::kMaxPackedSide)) {
            w.gpu->preload(raster);
        }
    }
    w.compositor.collect(w.cache);
    reel::render::Flattener flattener(w.cache);
    // A mask or an erasing group that changes (a sauce spreading under the dome's outline) is
    // put together by the CPU rather than on layers, up to about a quarter of the stage, on the
    // compositor's thread once it has a picture to show meanwhile.
    flattener.setCompositeLimit(512.0 * 512.0);
    flattener.setCompositor(&w.compositor);
    flattener.flatten(stage, toWindow, w.outW, w.outH, w.list);
    SDL_SetRenderTarget(w.renderer, nullptr);
    w.gpu->drawFrame(w.list, 0xFFFFFF);
    // The batched commands go to the driver here, so that presenting is only presenting.
    SDL_RenderFlush(w.renderer);
    auto presentStart = std::chrono::steady_clock::now();
    SDL_RenderPresent(w.renderer);
    presentMs_ +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - presentStart)
            .count();
    if (!firstFrameShown_ && started_) {
        firstFrameShown_ = true;
        platform::Log::line("[window] first frame after ", msSince(*started_), " ms");
    }

    bool hand = stage.wantsHandCursor();
    if (hand != w.handShown) {
        w.handShown = hand;
        SDL_SetCursor(hand ? w.hand : w.arrow);
    }
    bool visible = stage.pointerVisible();
    if ((SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE) != visible) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

std::size_t WindowHost::rasterBytes() const {
    return impl_ ? impl_->cache.bytes() : 0;
}

// A request or work made ahead in flight: an unpaced run keeps to real time meanwhile.
bool WindowHost::waiting() const {
    reel::Stage& stage = game_.stage();
    return (game_.services() != nullptr && game_.services()->httpInFlight() > 0) ||
           (impl_ && impl_->prewarm.pending() > 0) ||
           (stage.renderSupport() != nullptr && stage.renderSupport()->preparing());
}

int WindowHost::run(std::optional<long> frames) {
    if (!impl_) {
        return 1;
    }
    using clock = std::chrono::steady_clock;
    using ms = std::chrono::duration<double, std::milli>;
    reel::Stage& stage = game_.stage();
    auto start = clock::now();
    long behindFrom = 0; // tick the pacing counts from
    for (long tick = 1; !frames || tick <= *frames; ++tick) {
        // 1. platform events, window input and scripted input
        clock_.set(static_cast<double>(tick) * reel::Stage::kTickMs);
        if (platform::Services* services = game_.services()) {
            services->poll();
        }
        if (poll_) {
            poll_();
        }
        auto workStart = clock::now();
        presentMs_ = 0;
        bool go = handleEvents();
        while (go) {
            auto e = queue_.takeDue(tick);
            if (!e) {
                break;
            }
            go = InputDelivery::deliver(game_, *e, shot_);
        }
        if (!go) {
            stage.lifecycle(reel::Event::EXITING);
            platform::Log::line("[host] exiting at tick ", tick);
            break;
        }
        if (stage.screenUpdateRequested()) {
            render(); // asked for by input: drawn now, and again after the tick
        }
        // 2-4. timers, ENTER_FRAME, timelines on the stage clock
        stage.tick(static_cast<double>(tick) * reel::Stage::kTickMs);
        // 5. draw
        render();
        // What this frame left of its share goes to the textures made ahead.
        double spent = ms(clock::now() - workStart).count() - presentMs_;
        if (impl_->gpu->aheadQueued() > 0) {
            impl_->gpu->makeAhead(kAheadMs - spent);
        }
        auto now = clock::now();
        if (frameTimer_) {
            frameTimer_(ms(now - workStart).count() - presentMs_);
        }
        // Pace: tick N is due N ticks after the start; after a long stall, start again.
        auto due = start + ms(static_cast<double>(tick - behindFrom) * reel::Stage::kTickMs);
        if (!paced_ && !waiting()) {
            start = now; // real time counts again from here when pacing resumes
            behindFrom = tick;
        } else if (now > due + ms(5 * reel::Stage::kTickMs)) {
            start = now;
            behindFrom = tick;
        } else {
            std::this_thread::sleep_until(due);
        }
    }
    platform::Log::line("[window] raster cache peak ", impl_->cache.peakBytes() >> 10,
                        " KiB (budget ", impl_->cache.budget() >> 10, " KiB)");
    return 0;
}

} // namespace app

namespace app {

// Keys stand in for the device's movement on a desktop: the arrow keys tilt it while held, "s"
// shakes it.
void WindowHost::tiltKey(const std::string& name, bool down, bool repeat) {
    platform::Services* services = game_.services();
    platform::ScriptedAccelerometer* accel = services ? services->scriptedAccelerometer() : nullptr;
    if (accel == nullptr || repeat) {
        return;
    }
    if (auto tilt = TiltKeys::reading(name)) {
        if (down) {
            accel->hold(tilt->x, tilt->y, tilt->z);
        } else {
            accel->release();
        }
        return;
    }
    if (name == "s" && down) {
        for (int i = 0; i < 8; ++i) {
            accel->push(i % 2 ? 1.8 : -1.8, 0.2, 1.0);
        }
    }
}

} // namespace app

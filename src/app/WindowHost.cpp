#include "app/WindowHost.h"

#include "app/Game.h"
#include "app/InputDelivery.h"
#include "app/ParkedThread.h"
#include "app/TiltKeys.h"
#include "platform/Log.h"
#include "platform/ThreadUrgency.h"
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
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <unordered_map>
#include <utility>

namespace app {

struct WindowHost::Impl {
    // The game thread, started before the drawing is made less urgent (see open).
    ParkedThread game;

    // The drawing thread's (the process's main thread): the window system and the GPU.
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    bool handShown = false;
    bool active = true;
    bool fullscreen = false;
    SDL_Rect windowed{0, 0, 0, 0}; // where the window was before full screen
    std::unique_ptr<reel::render::GpuBackend> gpu;
    int outW = 0, outH = 0;
    // What the window draws at, for the game thread (its width in the high half).
    std::atomic<std::uint64_t> outSize{0};
    // The GPU's holdings, for the game thread's log at a scene change.
    std::atomic<std::size_t> textures{0}, pages{0}, pageBytes{0}, spares{0}, spareBytes{0};

    // The game thread's: the rasters and the draw lists made from the stage.
    reel::render::RasterCache cache;
    reel::render::RasterPrewarm prewarm{cache};
    reel::render::GroupCompositor compositor; // changing masked groups, off the game thread
    std::vector<std::shared_ptr<reel::render::Raster>> preload; // for the next frame handed over
    std::vector<FrameExchange::Picture> pictures;               // asked of the next frame
    std::vector<std::shared_ptr<void>> freed;                   // pixels for it to free
    std::unordered_map<std::uint64_t, reel::render::StageRenderer::PictureDone> pictureDone;
    std::uint64_t nextPicture = 1;

    FrameExchange exchange;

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

    void setOutSize() {
        SDL_GetRendererOutputSize(renderer, &outW, &outH);
        outSize.store((static_cast<std::uint64_t>(std::max(0, outW)) << 32) |
                          static_cast<std::uint32_t>(std::max(0, outH)),
                      std::memory_order_release);
    }
    std::pair<int, int> size() const {
        std::uint64_t v = outSize.load(std::memory_order_acquire);
        return {static_cast<int>(v >> 32), static_cast<int>(v & 0xFFFFFFFFu)};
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
    // The drawing thread, and the threads the OpenGL driver starts from it to rasterise (a
    // software driver's take every core while a frame is rasterised), give way to the game
    // thread: a tick waits for no frame. The game thread was started before, as it was.
    platform::ThreadUrgency::lower(kDrawingNiceness);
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
    // The rasters' cache is the game thread's: it drops the pixels the textures now hold.
    impl->gpu->deferPixelDrops(true);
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
    impl->setOutSize();
    platform::Log::line("[window] open ", width, "x", height, " on ", info.name, ", drawing at ",
                        impl->outW, "x", impl->outH,
                        started_ ? " after " + std::to_string(msSince(*started_)) + " ms" : "");
    impl_ = std::move(impl);
    // Pictures of the stage are drawn from the window's rasters rather than rasterised again.
    if (auto* renderer =
            dynamic_cast<reel::render::StageRenderer*>(game_.stage().renderSupport())) {
        renderer->setPictureSource([this](const reel::DisplayObject& root, int w, int h,
                                          reel::render::StageRenderer::PictureDone done) {
            return askPicture(root, w, h, std::move(done));
        });
    }
    return true;
}

// The window system's events, on the drawing thread: what the game is to hear goes to the game
// thread, to be delivered at the start of its next tick.
void WindowHost::handleEvents() {
    reel::Stage& stage = game_.stage();
    Impl& w = *impl_;
    auto give = [&w](FrameExchange::Input in) { w.exchange.giveInput(std::move(in)); };
    SDL_Event ev;
    while (SDL_PollEvent(&ev) != 0) {
        switch (ev.type) {
        case SDL_QUIT:
            give([] {
                platform::Log::line("[window] closed");
                return false;
            });
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                if (w.active) {
                    w.active = false;
                    give([&stage] {
                        platform::Log::line("[window] deactivate");
                        stage.lifecycle(reel::Event::DEACTIVATE);
                        return true;
                    });
                }
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                if (!w.active) {
                    w.active = true;
                    give([&stage] {
                        platform::Log::line("[window] activate");
                        stage.lifecycle(reel::Event::ACTIVATE);
                        return true;
                    });
                }
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                w.setOutSize();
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
                give([&stage, p, down] {
                    platform::Log::line("[window] pointer ", down ? "down" : "up", " at ", p.x, " ",
                                        p.y);
                    if (down) {
                        stage.pointerDown(p);
                    } else {
                        stage.pointerUp(p);
                    }
                    return true;
                });
            }
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which != SDL_TOUCH_MOUSEID) {
                reel::Point p = w.toStage(ev.motion.x, ev.motion.y);
                give([&stage, p] {
                    stage.pointerMove(p);
                    return true;
                });
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Touch coordinates are 0..1 of the window.
            reel::Point p{ev.tfinger.x * reel::Stage::kWidth, ev.tfinger.y * reel::Stage::kHeight};
            auto type = ev.type;
            give([&stage, p, type] {
                if (type == SDL_FINGERDOWN) {
                    platform::Log::line("[window] touch down at ", p.x, " ", p.y);
                    stage.pointerDown(p);
                } else if (type == SDL_FINGERUP) {
                    stage.pointerUp(p);
                } else {
                    stage.pointerMove(p);
                }
                return true;
            });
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
            bool repeat = ev.key.repeat != 0;
            give([this, &stage, name, down, repeat] {
                tiltKey(name, down, repeat);
                if (!down) {
                    stage.keyUp(name);
                    return true;
                }
                platform::Log::line("[window] key ", name);
                return InputDelivery::keyDown(game_, name);
            });
            break;
        }
        default:
            break;
        }
    }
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
    w.setOutSize();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w.window, &ww, &wh);
    platform::Log::line("[window] full screen ", w.fullscreen ? "on" : "off", ": ", ww, "x", wh,
                        ", drawing at ", w.outW, "x", w.outH);
}

bool WindowHost::atWindowSize(int width, int height, int outW, int outH) {
    if (width > 0 && height > 0 && width == outW && height == outH) {
        return true;
    }
    platform::Log::line("[window] a picture of ", width, "x", height,
                        " is not drawn at the window's size (", outW, "x", outH, ")");
    return false;
}

bool WindowHost::askPicture(const reel::DisplayObject& root, int width, int height,
                            reel::render::StageRenderer::PictureDone done) {
    Impl& w = *impl_;
    auto [outW, outH] = w.size();
    // Only at the window's own size do the window's rasters serve as they are; a picture of
    // another size is left to the CPU, its art made ahead on a worker (rasterising it here, on
    // the game thread, would cost several frames).
    if (!atWindowSize(width, height, outW, outH)) {
        return false;
    }
    FrameExchange::Picture picture;
    picture.id = w.nextPicture++;
    picture.width = width;
    picture.height = height;
    reel::Matrix toPicture{width / reel::Stage::kWidth, 0, 0, height / reel::Stage::kHeight, 0, 0};
    reel::render::Flattener flattener(w.cache);
    flattener.setCompositeLimit(512.0 * 512.0);
    flattener.flatten(root, toPicture, width, height, picture.list);
    w.pictureDone.emplace(picture.id, std::move(done));
    w.pictures.push_back(std::move(picture));
    return true;
}

// On the drawing thread: drawn where frames are, never shown (the frame drawn next covers it
// whole), and read back a band of rows at a time: the renderer copies each through a buffer of
// its own.
reel::Image WindowHost::drawPicture(const FrameExchange::Picture& p) {
    Impl& w = *impl_;
    if (!atWindowSize(p.width, p.height, w.outW, w.outH)) {
        return {}; // the window changed size since it was asked for
    }
    auto start = std::chrono::steady_clock::now();
    SDL_SetRenderTarget(w.renderer, nullptr);
    w.gpu->drawFrame(p.list, 0xFFFFFF);
    reel::Image picture(p.width, p.height);
    auto& pixels = picture.pixels();
    constexpr int kBand = 64;
    for (int y = 0; y < p.height; y += kBand) {
        SDL_Rect band{0, y, p.width, std::min(kBand, p.height - y)};
        if (SDL_RenderReadPixels(w.renderer, &band, SDL_PIXELFORMAT_ARGB8888,
                                 pixels.data() + static_cast<std::size_t>(y) * p.width,
                                 p.width * 4) != 0) {
            platform::Log::line("[window] cannot read a picture back: ", SDL_GetError());
            return {};
        }
    }
    platform::Log::line("[window] picture ", p.width, "x", p.height,
                        " drawn from the window's rasters in ", msSince(start), " ms");
    return picture;
}

// The game thread's part of a frame: the stage flattened into a draw list (its rasters made or
// taken from the cache), handed to the drawing thread.
void WindowHost::render() {
    Impl& w = *impl_;
    reel::Stage& stage = game_.stage();
    stage.screenUpdated();
    auto [outW, outH] = w.size();
    if (outW <= 0 || outH <= 0) {
        return;
    }
    // Art is rasterised for the window's own resolution: the stage's scale is in the matrix.
    reel::Matrix toWindow{outW / reel::Stage::kWidth, 0, 0, outH / reel::Stage::kHeight, 0, 0};
    // The next scene's art is made on the worker while this one plays.
    auto preparations = stage.takePreparations();
    if (!preparations.empty()) {
        platform::Log::line("[window] next scene: raster cache ", w.cache.bytes() >> 10, " KiB of ",
                            w.cache.budget() >> 10, " KiB, ", w.textures.load(), " textures; ",
                            w.pages.load(), " atlas pages ", w.pageBytes.load() >> 10, " KiB, ",
                            w.spares.load(), " spare textures ", w.spareBytes.load() >> 10, " KiB");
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
    // scene before that have time to spare: making and filling one costs software OpenGL 1-3 ms.
    for (auto& r : w.prewarm.takeOffered()) {
        if (auto raster = r.lock();
            raster && (raster->width() > reel::render::GpuBackend::kMaxPackedSide ||
                       raster->height() > reel::render::GpuBackend::kMaxPackedSide)) {
            w.preload.push_back(std::move(raster));
        }
    }
    w.compositor.collect(w.cache);
    FrameExchange::Frame frame;
    reel::render::Flattener flattener(w.cache);
    // A mask or an erasing group that changes (a sauce spreading under the dome's outline) is
    // put together by the CPU rather than on layers, up to about a quarter of the stage, on the
    // compositor's thread once it has a picture to show meanwhile.
    flattener.setCompositeLimit(512.0 * 512.0);
    flattener.setCompositor(&w.compositor);
    flattener.flatten(stage, toWindow, outW, outH, frame.list);
    frame.preload = std::exchange(w.preload, {});
    frame.pictures = std::exchange(w.pictures, {});
    frame.freed = std::exchange(w.freed, {});
    frame.handCursor = stage.wantsHandCursor();
    frame.pointerVisible = stage.pointerVisible();
    waitMs_ += w.exchange.handOver(std::move(frame));
}

// On the game thread: what the drawing thread gave back. False when the game is to end.
bool WindowHost::takeBack() {
    Impl& w = *impl_;
    auto drawn = w.exchange.takeDrawn();
    // Textures hold these now; the pixels go unless a group put together by the CPU has come
    // to need them meanwhile.
    for (auto& d : drawn.pixelDrops) {
        if (auto raster = d.lock(); raster && !raster->keepsPixels()) {
            w.freed.push_back(raster->takePixels()); // a large block: freed off this thread
        }
    }
    for (auto& [id, picture] : drawn.pictures) {
        auto it = w.pictureDone.find(id);
        if (it != w.pictureDone.end()) {
            auto done = std::move(it->second);
            w.pictureDone.erase(it);
            if (done) {
                done(std::move(picture));
            }
        }
    }
    if (drawTimer_) {
        for (double ms : drawn.drawMs) {
            drawTimer_(ms);
        }
    }
    for (auto& in : drawn.input) {
        if (!in()) {
            return false;
        }
    }
    return true;
}

// On the drawing thread: one frame the game thread handed over.
void WindowHost::draw(FrameExchange::Frame& frame) {
    Impl& w = *impl_;
    for (const auto& p : frame.pictures) {
        w.exchange.givePicture(p.id, drawPicture(p));
    }
    for (const auto& r : frame.preload) {
        w.gpu->preload(r);
    }
    auto start = std::chrono::steady_clock::now();
    if (w.outW > 0 && w.outH > 0) {
        SDL_SetRenderTarget(w.renderer, nullptr);
        w.gpu->drawFrame(frame.list, 0xFFFFFF);
        // The batched commands go to the driver here, so that presenting is only presenting.
        SDL_RenderFlush(w.renderer);
    }
    double drawn =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    SDL_RenderPresent(w.renderer);
    if (!firstFrameShown_ && started_) {
        firstFrameShown_ = true;
        platform::Log::line("[window] first frame after ", msSince(*started_), " ms");
    }
    // What this frame left of the drawing thread's share goes to the textures made ahead.
    double ahead = 0;
    if (w.gpu->aheadQueued() > 0) {
        auto aheadStart = std::chrono::steady_clock::now();
        w.gpu->makeAhead(kAheadMs - drawn);
        ahead =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - aheadStart)
                .count();
    }
    w.exchange.givePixelDrops(w.gpu->takePixelDrops());
    w.exchange.giveDrawMs(drawn + ahead);
    w.textures.store(w.gpu->textures());
    w.pages.store(w.gpu->pages());
    w.pageBytes.store(w.gpu->pageBytes());
    w.spares.store(w.gpu->spareTextures());
    w.spareBytes.store(w.gpu->spareBytes());

    if (frame.handCursor != w.handShown) {
        w.handShown = frame.handCursor;
        SDL_SetCursor(frame.handCursor ? w.hand : w.arrow);
    }
    if ((SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE) != frame.pointerVisible) {
        SDL_ShowCursor(frame.pointerVisible ? SDL_ENABLE : SDL_DISABLE);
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

// The process's main thread keeps the window system and the GPU (the thread that made them
// must drive them) and draws each frame the game thread hands over, while the game runs on a
// thread of its own: the driver's work and presenting never hold up a tick.
int WindowHost::run(std::optional<long> frames) {
    if (!impl_) {
        return 1;
    }
    Impl& w = *impl_;
    w.game.run([this, frames] {
        play(frames);
        impl_->exchange.finish();
    });
    for (;;) {
        handleEvents();
        if (auto frame = w.exchange.takeFrame(std::chrono::milliseconds(2))) {
            draw(*frame);
        } else if (w.exchange.finished()) {
            break;
        }
    }
    w.game.join();
    return 0;
}

WindowHost::ThreadTimes WindowHost::threadTimes() {
    rusage u{};
    ::getrusage(RUSAGE_THREAD, &u);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return {ms(u.ru_utime) + ms(u.ru_stime), u.ru_nvcsw, u.ru_nivcsw};
}

void WindowHost::shareCoresWithDriver() {
    constexpr const char* kThreads = "LP_NUM_THREADS"; // the software driver's rasteriser threads
    if (std::getenv(kThreads) != nullptr) {
        return;
    }
    cpu_set_t cores;
    CPU_ZERO(&cores);
    int usable = ::sched_getaffinity(0, sizeof cores, &cores) == 0
                     ? CPU_COUNT(&cores)
                     : static_cast<int>(std::thread::hardware_concurrency());
    ::setenv(kThreads, std::to_string(std::max(1, usable - kCoresKept)).c_str(), 0);
}

// The game thread: ticks, paced or not, until `frames` have run or the game ends.
void WindowHost::play(std::optional<long> frames) {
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
        ThreadTimes before = threadTimes();
        waitMs_ = 0;
        bool go = takeBack();
        while (go) {
            auto e = queue_.takeDue(tick);
            if (!e) {
                break;
            }
            go = InputDelivery::deliver(game_, *e, shot_);
        }
        auto inputDone = clock::now();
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
        auto tickDone = clock::now();
        // 5. the frame, handed to the drawing thread
        render();
        auto now = clock::now();
        double spent = ms(now - workStart).count() - waitMs_;
        if (frameTimer_) {
            frameTimer_(spent);
        }
        if (spent > kLongTickMs) {
            // Where a long tick went, and whether it worked, waited (for a lock, the disk) or
            // was put off a core meanwhile.
            ThreadTimes after = threadTimes();
            platform::Log::line(
                "[window] tick ", tick, " took ", spent, " ms (CPU ", after.cpuMs - before.cpuMs,
                " ms, waited ", after.waits - before.waits, " times, put off a core ",
                after.preempted - before.preempted, " times): input ",
                ms(inputDone - workStart).count(), ", tick ", ms(tickDone - inputDone).count(),
                ", frame ", ms(now - tickDone).count() - waitMs_);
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

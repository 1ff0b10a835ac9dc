#pragma once

#include "app/FrameExchange.h"
#include "app/InputQueue.h"
#include "platform/ManualClock.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace reel {
class DisplayObject;
class Image;
} // namespace reel

namespace app {

class Game;

// Runs the game in an SDL2 window: 30 ticks a second paced to real time, the stage scaled to
// fill the window exactly (aspect not kept) and drawn at the window's own resolution on the
// GPU. Mouse and touch are pointer events in stage units; Escape is the back key, F1 the menu
// key, F11 toggles full screen. Focus lost or minimised deactivates, focus regained activates,
// closing the window exits. The hand cursor shows over button-mode objects; the system pointer
// follows Stage::pointerVisible(). Pictures of the stage (the saved picture) are drawn by the
// GPU from the window's own rasters.
// Two threads: the process's main thread keeps the window system and the GPU, draws and
// presents; the game (input delivery, the stage's tick, flattening the stage into a draw list)
// runs on a game thread of its own, which hands each frame over (FrameExchange).
class WindowHost {
public:
    WindowHost(Game& game, platform::ManualClock& clock);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window; false (logged) when there is no display or no usable GPU renderer.
    bool open(int width = 1280, int height = 768);
    void setInput(const InputScript& script) { queue_.add(script); }
    // Timed input, the script's and the robot's, delivered at step 1 of its tick.
    InputQueue& queue() { return queue_; }
    // Called for "screenshot FILE" lines of the input script.
    void setScreenshot(std::function<void(const std::string&)> shot) { shot_ = std::move(shot); }
    void setPoll(std::function<void()> poll) { poll_ = std::move(poll); }
    // Unpaced, ticks follow each other as fast as they can (the stage clock still advances a
    // tick at a time), except while a request or work made ahead is in flight: then they keep
    // to real time, as on a device. For benchmarks of the drawn game.
    void setPaced(bool paced) { paced_ = paced; }
    // Told the game thread's time of each tick in ms: input, the stage's tick, flattening, cache
    // upkeep and handing the frame to the drawing thread (a wait for that thread to take the
    // last frame excluded, as presenting is).
    void setFrameTimer(std::function<void(double)> timer) { frameTimer_ = std::move(timer); }
    // Told, on the game thread, the drawing thread's time of each frame it drew in ms: drawing
    // the list, the driver hand-off and the textures made ahead (presenting excluded).
    void setDrawTimer(std::function<void(double)> timer) { drawTimer_ = std::move(timer); }
    // Bytes held by the window's raster cache.
    std::size_t rasterBytes() const;
    // When the process started: the window logs how long it took to open and to show its
    // first frame ("[window] first frame after N ms").
    void setStartTime(std::chrono::steady_clock::time_point t) { started_ = t; }
    static long msSince(std::chrono::steady_clock::time_point t);

    // A software OpenGL driver starts a rasteriser thread for every core it may use: it is
    // given all but kCoresKept of them (at least one), so that rasterising a frame leaves the
    // game thread and its workers a core, unless its thread count is set already. Called
    // before any other thread starts: the environment, where the driver reads it, is not
    // safe to change while another thread reads it.
    static void shareCoresWithDriver();
    static constexpr int kCoresKept = 2;

    // Runs `frames` ticks (forever when empty) or until the game exits. Returns the exit code.
    int run(std::optional<long> frames);

private:
    struct Impl;
    // Drawing thread: the window system's events, handed to the game thread.
    void handleEvents();
    void toggleFullscreen();
    void draw(FrameExchange::Frame& frame);
    // The stage as the game thread flattened it, drawn by the GPU into a picture; empty when
    // the window is not of its size any more or the renderer cannot.
    reel::Image drawPicture(const FrameExchange::Picture& picture);
    // A picture of `width` x `height` is drawn only at the window's size; false, logged, else.
    static bool atWindowSize(int width, int height, int outW, int outH);
    // Game thread.
    void play(std::optional<long> frames);
    bool takeBack();
    void tiltKey(const std::string& name, bool down, bool repeat);
    void render();
    // Asks the drawing thread for the stage as it is now, drawn by the GPU from the window's
    // rasters into a picture of `width` x `height` (the saved picture), for `done` in a later
    // tick; false at another size than the window's.
    bool askPicture(const reel::DisplayObject& root, int width, int height,
                    std::function<void(reel::Image)> done);
    bool waiting() const;
    // The calling thread's CPU time so far (ms), and how often it has given up its core
    // (waiting) or been put off it (another thread's turn).
    struct ThreadTimes {
        double cpuMs = 0;
        long waits = 0;
        long preempted = 0;
    };
    static ThreadTimes threadTimes();
    // A game-thread tick longer than this is logged with where it went.
    static constexpr double kLongTickMs = 2.0;
    // Niceness steps by which the drawing thread (and the driver's threads started from it)
    // give way to the game thread.
    static constexpr int kDrawingNiceness = 10;

    // The drawing thread's time a frame may reach with work on the textures made ahead: off
    // the game thread, a few ms of the frame's 33 make a coming scene's textures in good time.
    static constexpr double kAheadMs = 2.0;

    Game& game_;
    platform::ManualClock& clock_;
    std::unique_ptr<Impl> impl_;
    InputQueue queue_;
    std::function<void(const std::string&)> shot_;
    std::function<void()> poll_;
    std::function<void(double)> frameTimer_;
    std::function<void(double)> drawTimer_;
    bool paced_ = true;
    double waitMs_ = 0; // of the tick's frames, for the drawing thread to take one
    std::optional<std::chrono::steady_clock::time_point> started_;
    bool firstFrameShown_ = false;
};

} // namespace app

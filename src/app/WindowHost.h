#pragma once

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
    // upkeep, submitting the frame and handing it to the driver (presenting excluded).
    void setFrameTimer(std::function<void(double)> timer) { frameTimer_ = std::move(timer); }
    // Bytes held by the window's raster cache.
    std::size_t rasterBytes() const;
    // When the process started: the window logs how long it took to open and to show its
    // first frame ("[window] first frame after N ms").
    void setStartTime(std::chrono::steady_clock::time_point t) { started_ = t; }
    static long msSince(std::chrono::steady_clock::time_point t);

    // Runs `frames` ticks (forever when empty) or until the game exits. Returns the exit code.
    int run(std::optional<long> frames);

private:
    struct Impl;
    bool handleEvents();
    void tiltKey(const std::string& name, bool down, bool repeat);
    void render();
    // The stage drawn as it is now by the GPU from the window's rasters into a picture of
    // `width` x `height` (the saved picture); empty at another size than the window's, or when
    // the renderer cannot.
    reel::Image picture(const reel::DisplayObject& root, int width, int height);
    bool waiting() const;
    void toggleFullscreen();

    // Game-thread time a frame may reach with work on the textures made ahead: below the
    // frame's goal of 0.5 ms, so that those frames stay under it.
    static constexpr double kAheadMs = 0.4;

    Game& game_;
    platform::ManualClock& clock_;
    std::unique_ptr<Impl> impl_;
    InputQueue queue_;
    std::function<void(const std::string&)> shot_;
    std::function<void()> poll_;
    std::function<void(double)> frameTimer_;
    bool paced_ = true;
    double presentMs_ = 0; // of the tick's renders, left out of its time
    std::optional<std::chrono::steady_clock::time_point> started_;
    bool firstFrameShown_ = false;
};

} // namespace app

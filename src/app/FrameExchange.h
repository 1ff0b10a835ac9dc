#pragma once

#include "reel/Image.h"
#include "reel/render/DrawList.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace reel::render {
class Raster;
}

namespace app {

// What the window's two threads hand each other. The game thread (input delivery, the stage's
// tick, flattening) hands over one frame at a time to the drawing thread (the window system,
// the GPU, presenting), which hands back the window's input, the pictures asked of it and the
// rasters whose pixels now live only in their textures. At most one frame waits to be drawn:
// a game thread ahead of the drawing waits for it to take the last one, so no frame is lost.
class FrameExchange {
public:
    // A picture of the stage asked of the drawing thread, drawn at `width` x `height`.
    struct Picture {
        std::uint64_t id = 0;
        reel::render::DrawList list;
        int width = 0, height = 0;
    };
    struct Frame {
        reel::render::DrawList list;
        // Large rasters of the coming scene whose textures are made ahead.
        std::vector<std::shared_ptr<reel::render::Raster>> preload;
        std::vector<Picture> pictures;
        // Pixels let go by the game thread, freed by the drawing thread.
        std::vector<std::shared_ptr<void>> freed;
        bool handCursor = false;
        bool pointerVisible = true;
    };
    // Runs on the game thread; false ends the game (the window closed, the back key).
    using Input = std::function<bool()>;
    // What the drawing thread gives back to the game thread.
    struct Drawn {
        std::vector<Input> input;
        std::vector<std::pair<std::uint64_t, reel::Image>> pictures; // empty image: not drawn
        std::vector<std::weak_ptr<reel::render::Raster>> pixelDrops;
        std::vector<double> drawMs; // the drawing thread's time of each frame drawn
    };

    // Game thread: hands over a frame, first waiting while the last one is not yet taken.
    // Returns the ms waited.
    double handOver(Frame frame);
    // Game thread: what came back since the last call.
    Drawn takeDrawn();
    // Game thread: no more frames come (the game has ended).
    void finish();

    // Drawing thread: the frame handed over, waiting up to `timeout` for one.
    std::optional<Frame> takeFrame(std::chrono::milliseconds timeout);
    bool finished() const;
    // Drawing thread: gives input, pictures, drops and times back.
    void giveInput(Input input);
    void givePicture(std::uint64_t id, reel::Image picture);
    void givePixelDrops(std::vector<std::weak_ptr<reel::render::Raster>> drops);
    void giveDrawMs(double ms);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Frame> frame_;
    Drawn drawn_;
    bool finished_ = false;
};

} // namespace app

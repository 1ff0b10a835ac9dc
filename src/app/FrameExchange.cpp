/*
 * Passes frames one way and results the other under one mutex. handOver fills a single slot that
 * takeFrame empties, while the give calls pile up in drawn_ until takeDrawn collects the lot. One
 * condition variable serves both directions, so each waiter rechecks its own condition on waking.
 */
#include "app/FrameExchange.h"

#include "reel/render/Raster.h"

#include <utility>

namespace app {

double FrameExchange::handOver(Frame frame) {
    auto start = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !frame_; });
    frame_ = std::move(frame);
    changed_.notify_all();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

FrameExchange::Drawn FrameExchange::takeDrawn() {
    std::lock_guard lock(mutex_);
    // The swap leaves an empty Drawn behind, so each result is collected once.
    return std::exchange(drawn_, {});
}

void FrameExchange::finish() {
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
}

std::optional<FrameExchange::Frame> FrameExchange::takeFrame(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [this] { return frame_.has_value() || finished_; });
    // Empty after a timeout, or when finished with no frame waiting.
    std::optional<Frame> out = std::exchange(frame_, std::nullopt);
    if (out) {
        changed_.notify_all();
    }
    return out;
}

bool FrameExchange::finished() const {
    std::lock_guard lock(mutex_);
    // A last frame still in the slot keeps this false, so it can be drawn before the drawing
    // thread stops.
    return finished_ && !frame_;
}

void FrameExchange::giveInput(Input input) {
    std::lock_guard lock(mutex_);
    drawn_.input.push_back(std::move(input));
}

void FrameExchange::givePicture(std::uint64_t id, reel::Image picture) {
    std::lock_guard lock(mutex_);
    drawn_.pictures.emplace_back(id, std::move(picture));
}

void FrameExchange::givePixelDrops(std::vector<std::weak_ptr<reel::render::Raster>> drops) {
    if (drops.empty()) {
        return;
    }
    std::lock_guard lock(mutex_);
    drawn_.pixelDrops.insert(drawn_.pixelDrops.end(), drops.begin(), drops.end());
}

void FrameExchange::giveDrawMs(double ms) {
    std::lock_guard lock(mutex_);
    drawn_.drawMs.push_back(ms);
}

} // namespace app

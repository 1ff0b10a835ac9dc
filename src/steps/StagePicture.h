#pragma once

#include "platform/SaveDialog.h"
#include "reel/Image.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Services;
}

namespace reel {
class DisplayObject;
class Stage;
namespace render {
class StageRenderer;
}
} // namespace reel

namespace steps {

// The final picture: the whole stage drawn into an image of the stage's size (by the host from
// what it shows where it can, as the window does on its GPU; else by the CPU backend),
// with some objects (the screen's buttons) hidden for the capture only, encoded as JPEG at quality
// 100 off the game thread and offered through the platform's save dialog as "traceImg.jpg".
// A cancelled dialog writes nothing; a failed write is logged; the screen is left as it was.
class StagePicture {
public:
    static constexpr const char* kFileName = "traceImg.jpg";
    static constexpr int kQuality = 100;
    using Done = std::function<void(const platform::SaveOutcome&)>;

    // The stage as a picture of its size, `hidden` left out (their visibility is put back).
    static reel::Image capture(reel::Stage& stage,
                               const std::vector<std::shared_ptr<reel::DisplayObject>>& hidden);
    // Captures, encodes and offers the picture; `done` gets the dialog's outcome on the game
    // thread. Without platform services (a bare fixture) nothing is saved and `done` hears of a
    // failure at once.
    static void save(reel::Stage& stage,
                     const std::vector<std::shared_ptr<reel::DisplayObject>>& hidden,
                     Done done = {});
    // Ticks the save waits at most for the art it lacks to be made on the worker.
    static constexpr int kArtWaitTicks = 60;
    // The children of `container` with these names that exist.
    static std::vector<std::shared_ptr<reel::DisplayObject>>
    named(const reel::DisplayObject& container, const std::vector<std::string>& names);

private:
    // The platform's services, or nullptr after saying so (and telling `done`): no dialog here.
    static platform::Services* dialogServices(const Done& done);
    // The picture drawn here (its art made on a worker first), encoded and offered.
    static void drawAndOffer(reel::Stage& stage,
                             const std::vector<std::shared_ptr<reel::DisplayObject>>& hidden,
                             Done done);
    static void whenArtIsReady(reel::Stage& stage, reel::render::StageRenderer* renderer,
                               int ticksLeft, std::function<void()> then);
    // Encodes `shown` (the host's picture), or without one the stage flattened now and drawn
    // on the worker, and offers it.
    static void encodeAndOffer(reel::Stage& stage,
                               const std::vector<std::shared_ptr<reel::DisplayObject>>& hidden,
                               Done done, std::shared_ptr<reel::Image> shown = nullptr);
};

} // namespace steps

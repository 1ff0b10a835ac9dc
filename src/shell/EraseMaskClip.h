#pragma once

#include "reel/Clip.h"
#include "reel/Event.h"
#include "reel/Point.h"

#include <memory>

namespace reel {
class Image;
class Picture;
class PointerEvent;
} // namespace reel

namespace shell {

// The frosted window the player rubs clear: the cover `maskee` is masked by a 400 × 400 picture
// that starts opaque white; each new stretch of a 40-pixel brush's stroke is erased from it by
// the renderer's erase blending, so the cover vanishes wherever the brush has been. A stroke
// that leaves the cover and comes back starts again where it comes back: no line is drawn
// across the outside.
class EraseMaskClip : public reel::Clip {
public:
    static constexpr int kSize = 400;
    static constexpr double kBrush = 40;
    static constexpr std::uint32_t kStrokeColour = 0xFF0000;

    ~EraseMaskClip() override;

    // The mask's pixels (nullptr before frame 1).
    const reel::Image* mask() const;
    bool drawing() const { return drawing_; }
    bool resumePending() const { return resumePending_; }
    // One stroke segment to a point in this clip's space, as a move while drawing does it.
    void strokeTo(reel::Point local);

protected:
    void attached() override;

private:
    void setUp();
    void listen(bool on);
    void onMove(reel::PointerEvent& e);
    void onRollOut(reel::PointerEvent& e);
    void onRollOver(reel::PointerEvent& e);
    void onDown(reel::PointerEvent& e);
    void onUp(reel::PointerEvent& e);
    reel::Point pointer(const reel::PointerEvent& e) const;
    void penTo(reel::Point local);

    std::weak_ptr<reel::DisplayObject> maskee_;
    std::shared_ptr<reel::Picture> maskPicture_;
    reel::Point pen_; // where the next stretch starts
    bool drawing_ = false;
    bool resumePending_ = false;
    bool listening_ = false;
};

} // namespace shell

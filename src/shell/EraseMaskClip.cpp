#include "shell/EraseMaskClip.h"

#include "platform/Log.h"
#include "reel/Image.h"
#include "reel/Picture.h"
#include "reel/PointerEvent.h"
#include "reel/Shape.h"
#include "reel/Stage.h"

namespace shell {

EraseMaskClip::~EraseMaskClip() {
    listen(false);
}

const reel::Image* EraseMaskClip::mask() const {
    return maskPicture_ ? maskPicture_->image().get() : nullptr;
}

void EraseMaskClip::attached() {
    addFrameScript(0, [this] { setUp(); });
}

void EraseMaskClip::setUp() {
    if (maskPicture_) {
        return; // the images live as long as the clip
    }
    auto maskee = childByName("maskee");
    if (!maskee) {
        platform::Log::line("[EraseMaskClip] ", name(), " has no maskee to rub away");
        return;
    }
    maskee_ = maskee;
    maskPicture_ =
        std::make_shared<reel::Picture>(std::make_shared<reel::Image>(kSize, kSize, 0xFFFFFFFF));
    maskPicture_->setName("eraseMask");
    maskPicture_->setMouseEnabled(false); // the cover under it takes the pointer
    addChild(maskPicture_);
    maskee->setMask(maskPicture_);

    // The stroke layer is drawn only into the stroke picture, never shown itself.
    stroke_ = std::make_shared<reel::Shape>();
    stroke_->graphics().lineStyle(kBrush, kStrokeColour);
    strokePicture_ =
        std::make_shared<reel::Picture>(std::make_shared<reel::Image>(kSize, kSize, 0));
    penTo(globalToLocal(stage() != nullptr ? stage()->pointer() : reel::Point{}));
    listen(true);
}

void EraseMaskClip::listen(bool on) {
    auto maskee = maskee_.lock();
    if (!maskee || on == listening_) {
        return;
    }
    listening_ = on;
    using reel::PointerEvent;
    const std::pair<std::string_view, reel::Listener> listeners[] = {
        {PointerEvent::MOVE, reel::Listener::of(this, &EraseMaskClip::onMove)},
        {PointerEvent::ROLL_OUT, reel::Listener::of(this, &EraseMaskClip::onRollOut)},
        {PointerEvent::ROLL_OVER, reel::Listener::of(this, &EraseMaskClip::onRollOver)},
        {PointerEvent::DOWN, reel::Listener::of(this, &EraseMaskClip::onDown)},
        {PointerEvent::UP, reel::Listener::of(this, &EraseMaskClip::onUp)},
    };
    for (const auto& [type, listener] : listeners) {
        if (on) {
            maskee->addEventListener(type, listener);
        } else {
            maskee->removeEventListener(type, listener);
        }
    }
}

reel::Point EraseMaskClip::pointer(const reel::PointerEvent& e) const {
    return globalToLocal(e.stagePoint());
}

void EraseMaskClip::penTo(reel::Point local) {
    stroke_->graphics().moveTo(local.x, local.y);
}

void EraseMaskClip::onDown(reel::PointerEvent& e) {
    penTo(pointer(e));
    drawing_ = true;
}

void EraseMaskClip::onUp(reel::PointerEvent&) {
    drawing_ = false;
    resumePending_ = false;
}

void EraseMaskClip::onRollOut(reel::PointerEvent&) {
    if (drawing_) {
        resumePending_ = true;
    }
}

void EraseMaskClip::onRollOver(reel::PointerEvent& e) {
    if (resumePending_) {
        resumePending_ = false;
        penTo(pointer(e)); // no line across the stretch outside the cover
    }
}

void EraseMaskClip::onMove(reel::PointerEvent& e) {
    if (!drawing_) {
        penTo(pointer(e)); // a moving touch starts drawing without a separate press
        drawing_ = true;
        return;
    }
    if (!resumePending_) {
        strokeTo(pointer(e));
    }
    // The renderer shows the new mask with the next frame.
}

void EraseMaskClip::strokeTo(reel::Point local) {
    if (!stroke_) {
        return;
    }
    stroke_->graphics().lineTo(local.x, local.y);
    redraw();
}

void EraseMaskClip::redraw() {
    auto& strokes = *strokePicture_->image();
    strokes.fill(0);
    strokes.draw(*stroke_);
    auto& mask = *maskPicture_->image();
    mask.fill(0xFFFFFFFF);
    mask.erase(*strokePicture_);
    maskPicture_->setImage(maskPicture_->image());
}

} // namespace shell

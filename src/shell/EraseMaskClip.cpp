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
    pen_ = local;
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
    if (!maskPicture_) {
        return;
    }
    // Only the new stretch is erased: with round caps and joins the stretches together are the
    // whole stroke, and each move costs what it covers, not the stroke so far.
    auto stretch = std::make_shared<reel::Shape>();
    stretch->graphics().lineStyle(kBrush, kStrokeColour);
    stretch->graphics().moveTo(pen_.x, pen_.y);
    stretch->graphics().lineTo(local.x, local.y);
    pen_ = local;
    maskPicture_->image()->erase(*stretch);
    maskPicture_->setImage(maskPicture_->image());
}

} // namespace shell

/*
 * Carries a picture of an item under the pointer. setup() binds the carrier to one stage and
 * builds a layer that ignores the mouse; attach() draws the item into an image, hangs it in that
 * layer and puts the layer on the stage. From then on only the layer moves: onMove() passes each
 * stage point to follow(), while the likeness keeps a fixed offset inside the layer. detach()
 * undoes attach() but leaves the layer and the stage listener ready for the next carry.
 */
#include "framework/PointerCarrier.h"

#include "platform/Log.h"
#include "reel/Image.h"
#include "reel/Picture.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"
#include "reel/render/StageRenderer.h"

#include <cmath>

namespace framework {

PointerCarrier& PointerCarrier::instance() {
    static PointerCarrier carrier;
    return carrier;
}

void PointerCarrier::setup(reel::Stage& stage, reel::Container&) {
    detach();
    // A repeated setup takes the listener off the earlier stage, if that still lives, so that only
    // the new stage moves the layer.
    if (auto old = std::static_pointer_cast<reel::Stage>(stage_.lock())) {
        old->removeEventListener(reel::PointerEvent::MOVE,
                                 reel::Listener::of(this, &PointerCarrier::onMove), true);
    }
    stage_ = stage.weak_from_this();
    layer_ = std::make_shared<reel::Container>();
    layer_->setName("pointerCarrier");
    layer_->setMouseEnabled(false);
    layer_->setMouseChildren(false);
    // Capture on the stage: the likeness moves before any listener can stop the event.
    stage.addEventListener(reel::PointerEvent::MOVE,
                           reel::Listener::of(this, &PointerCarrier::onMove), true);
}

bool PointerCarrier::carrying() const {
    return likeness_ != nullptr;
}

void PointerCarrier::attach(reel::DisplayObject& item, std::string content, bool handClip,
                            bool lockOrigin) {
    // The stage is held weakly, so this also fails once the stage is gone, not just before setup.
    auto stage = std::static_pointer_cast<reel::Stage>(stage_.lock());
    if (!stage || !layer_) {
        platform::Log::line("[carrier] attach before setup; nothing is carried");
        return;
    }
    // Must come before the two assignments below, since detach() clears both fields.
    detach();
    content_ = std::move(content);
    handClip_ = handClip;

    reel::Rect b = item.bounds(nullptr);
    int w = static_cast<int>(std::ceil(b.width)), h = static_cast<int>(std::ceil(b.height));
    // Sizes are rounded up so that no edge is cut, and an empty item still gets a 1 by 1 image: a
    // width of 40.2 gives 41 pixels, 0 gives 1.
    auto image = std::make_shared<reel::Image>(std::max(1, w), std::max(1, h));
    bool wasVisible = item.visible();
    if (!wasVisible) {
        item.setVisible(true); // the caller may hide the item before taking its likeness
    }
    // Takes the item's own coordinates to the stage, then shifts the top left corner of its bounds
    // to the image's (0, 0).
    reel::Matrix toImage = reel::Matrix{1, 0, 0, 1, -b.x, -b.y} * item.globalMatrix();
    image->draw(item, toImage);
    if (!wasVisible) {
        item.setVisible(false);
    }
    likeness_ = std::make_shared<reel::Picture>(image);
    reel::Point pointer = stage->pointer();
    reel::Point anchor = lockOrigin ? item.localToGlobal({0, 0}) : pointer;
    // The offset is relative to the layer, which sits on the pointer. With bounds at x 100 and the
    // pointer at 130 it is -30, so the likeness starts exactly over the item. With lockOrigin and
    // the item's origin at 110 it is -10, which brings the origin to 130.
    likeness_->setPosition(b.x - anchor.x, b.y - anchor.y);
    layer_->addChild(likeness_);
    stage->addChild(layer_); // on top of everything, again at each attach
    // Places the layer at once; otherwise the likeness would show at the layer's old position
    // until the next move.
    follow(pointer);
}

void PointerCarrier::expect(reel::DisplayObject& item) {
    reel::Stage* stage = item.stage();
    // Does nothing for an item off the stage or a stage with another kind of renderer; the cast
    // gives null for both a missing and a different one.
    if (auto* renderer = stage != nullptr
                             ? dynamic_cast<reel::render::StageRenderer*>(stage->renderSupport())
                             : nullptr) {
        renderer->prepareLikeness(item);
    }
}

void PointerCarrier::detach() {
    if (likeness_ && likeness_->parent() != nullptr) {
        likeness_->parent()->removeChild(*likeness_);
    }
    likeness_.reset();
    // The layer only leaves the stage here; the object is kept, and attach() adds it again.
    if (layer_ && layer_->parent() != nullptr) {
        layer_->parent()->removeChild(*layer_);
    }
    content_.clear();
    handClip_ = false;
}

void PointerCarrier::onMove(reel::Event& e) {
    // The listener stays on the stage between carries, so moves with nothing carried are ignored
    // here.
    if (likeness_) {
        follow(static_cast<reel::PointerEvent&>(e).stagePoint());
    }
}

void PointerCarrier::follow(reel::Point stagePoint) {
    if (layer_) {
        layer_->setPosition(stagePoint.x, stagePoint.y);
    }
}

} // namespace framework

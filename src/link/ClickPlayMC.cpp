/*
 * Stops the host on the component's frame and waits for a tap, which either asks for the next game
 * or moves the host on by a frame. placed() reads the parameters that onClick() chooses by, so it
 * has to run before the first tap. The listener comes off in left() and in the destructor.
 */
#include "link/ClickPlayMC.h"

#include "framework/Message.h"
#include "framework/MessageBus.h"
#include "link/IStop.h"
#include "link/SyUtils.h"
#include "platform/Log.h"
#include "reel/PointerEvent.h"
#include "steps/MusicController.h"

namespace links {

ClickPlayMC::~ClickPlayMC() {
    removeEventListener(reel::PointerEvent::CLICK, reel::Listener::of(this, &ClickPlayMC::onClick));
}

void ClickPlayMC::attached() {
    Component::attached();
    setMouseEnabled(true); // it is the tap area itself
}

void ClickPlayMC::placed() {
    params_ = SyUtils::get_param_by_name(name());
    if (auto* h = host()) {
        h->stop();
    }
    addEventListener(reel::PointerEvent::CLICK, reel::Listener::of(this, &ClickPlayMC::onClick));
}

void ClickPlayMC::left() {
    removeEventListener(reel::PointerEvent::CLICK, reel::Listener::of(this, &ClickPlayMC::onClick));
}

void ClickPlayMC::onClick(reel::Event& /*e*/) {
    auto& sound = steps::MusicController::getInstance();
    // With `step` the host is neither needed nor moved.
    if (params_.has("step")) {
        framework::MessageBus::instance().send(framework::Message::NEXT_GAME);
        sound.play("Tan", 1);
        return;
    }
    auto host = hostRef();
    if (!host) {
        return;
    }
    // The target is held at the last frame: of 5 frames, 4 goes to 5 and 5 stays at 5.
    host->gotoAndStop(host->currentFrame() + 1 > host->totalFrames() ? host->totalFrames()
                                                                     : host->currentFrame() + 1);
    bool held = false;
    // The children are read after the move, so they are those of the new frame. The loop does not
    // end at the first IStop, because each child is also logged.
    for (const auto& child : host->children()) {
        platform::Log::line(child->name(), " frame ", host->currentFrame());
        held = held || dynamic_cast<const IStop*>(child.get()) != nullptr;
    }
    sound.play("Tan", 1);
    if (!held) {
        host->play();
    }
}

std::optional<framework::Gesture> ClickPlayMC::gesture() const {
    if (!onStage()) {
        return std::nullopt;
    }
    reel::Rect b = bounds(nullptr);
    if (b.isEmpty()) {
        return std::nullopt;
    }
    return framework::Gesture::tap({b.x + b.width / 2, b.y + b.height / 2});
}

} // namespace links

/*
 * Turns the stage events of a component into the placed() and left() hooks that derived classes
 * fill in. The constructor registers both events for the component's whole life, so the hooks run
 * again each time it rejoins the stage.
 */
#include "link/Component.h"

namespace links {

Component::Component() {
    addEventListener(reel::Event::ADDED_TO_STAGE,
                     reel::Listener::of(this, &Component::onAddedToStage));
    addEventListener(reel::Event::REMOVED_FROM_STAGE,
                     reel::Listener::of(this, &Component::onRemovedFromStage));
}

Component::~Component() {
    // left() is not called from here, because a derived part is already destroyed; derived classes
    // undo their stage listeners in their own destructors.
    removeAllListeners();
}

reel::Clip* Component::host() const {
    auto* p = parent();
    return p != nullptr && p->isClip() ? static_cast<reel::Clip*>(p) : nullptr;
}

std::shared_ptr<reel::Clip> Component::hostRef() const {
    reel::Clip* h = host();
    return h != nullptr ? std::static_pointer_cast<reel::Clip>(h->self()) : nullptr;
}

void Component::attached() {
    setAlpha(0);
    setMouseEnabled(false);
    setMouseChildren(false);
}

void Component::onAddedToStage(reel::Event& e) {
    if (e.target() == this) {
        placed();
    }
}

void Component::onRemovedFromStage(reel::Event& e) {
    if (e.target() == this) {
        left();
    }
}

} // namespace links

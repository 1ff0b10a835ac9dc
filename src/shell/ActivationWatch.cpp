/*
 * Turns the stage's activate and deactivate events into one flag that backgroundMode reports. The
 * constructor and destructor must add and remove the same two listeners.
 */
#include "shell/ActivationWatch.h"

#include "platform/Log.h"
#include "reel/Stage.h"

namespace shell {

// The weak reference does not keep the stage alive. The listeners point at this object, so they
// must be gone before it is.
ActivationWatch::ActivationWatch(reel::Stage& stage) : stage_(stage.weak_from_this()) {
    stage.addEventListener(reel::Event::DEACTIVATE,
                           reel::Listener::of(this, &ActivationWatch::deactivated));
    stage.addEventListener(reel::Event::ACTIVATE,
                           reel::Listener::of(this, &ActivationWatch::activated));
}

ActivationWatch::~ActivationWatch() {
    // A stage that has already been destroyed has no listeners left to remove.
    if (auto stage = stage_.lock()) {
        stage->removeEventListener(reel::Event::DEACTIVATE,
                                   reel::Listener::of(this, &ActivationWatch::deactivated));
        stage->removeEventListener(reel::Event::ACTIVATE,
                                   reel::Listener::of(this, &ActivationWatch::activated));
    }
}

void ActivationWatch::deactivated(reel::Event&) {
    // Repeated notices are not logged; only a change of state is.
    if (!background_) {
        platform::Log::line("[activation] the application is in the background");
    }
    background_ = true;
}

void ActivationWatch::activated(reel::Event&) {
    if (background_) {
        platform::Log::line("[activation] the application is in the foreground again");
    }
    background_ = false;
}

} // namespace shell

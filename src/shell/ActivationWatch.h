#pragma once

#include "shell/LeaveState.h"

#include <memory>

namespace reel {
class DisplayObject;
class Event;
class Stage;
} // namespace reel

namespace shell {

// Stands in for the leave and resume dialog until it exists: it follows the application's
// activate and deactivate notices, so the start poll does not start the game while the app
// is in the background. It never opens a resume panel.
class ActivationWatch : public LeaveState {
public:
    explicit ActivationWatch(reel::Stage& stage);
    ~ActivationWatch() override;
    ActivationWatch(const ActivationWatch&) = delete;
    ActivationWatch& operator=(const ActivationWatch&) = delete;

    bool resumeOn() const override { return false; }
    bool backgroundMode() const override { return background_; }

private:
    void deactivated(reel::Event& e);
    void activated(reel::Event& e);

    std::weak_ptr<reel::DisplayObject> stage_;
    bool background_ = false;
};

} // namespace shell

#pragma once

#include "link/Component.h"
#include "link/IStop.h"
#include "link/Params.h"
#include "reel/Scheduler.h"

namespace links {

// Makes the host's hand clip (named by `hands`) start or stop following the pointer, by `drag`
// ("start" or "stop"). `mouse` true hides the system pointer while the hand follows; `chg` or
// `change` on a two-frame hand shows its frame 2 while pressed; `autoStop` stops the hand when
// this component leaves. Never stops the host itself.
class DragMC : public Component, public IStop {
public:
    ~DragMC() override;
    void dispose() override;

protected:
    void placed() override;
    void left() override;

private:
    void setUp(bool retry);
    void leave();
    void onPress(reel::Event& e);
    void onRelease(reel::Event& e);

    Params params_;
    std::shared_ptr<reel::DisplayObject> hand_;
    std::weak_ptr<reel::DisplayObject> stage_;
    reel::Scheduler::Handle retry_ = 0;
    bool listening_ = false;
};

} // namespace links

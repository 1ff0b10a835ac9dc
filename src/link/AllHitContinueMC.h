#pragma once

#include "link/Component.h"
#include "link/IStop.h"
#include "reel/Rect.h"

#include <vector>

namespace links {

// The pointer must touch every spot of the host's spots clip `paintHit` (shown at the frame of
// the stored choice "par8"): its children `hit_0`, `hit_1`, … up to the first number missing.
// A pointer move or press inside a spot takes that spot (one a move); when none is left, the
// host plays on.
class AllHitContinueMC : public Component, public IStop {
public:
    ~AllHitContinueMC() override;
    void dispose() override;
    std::optional<framework::Gesture> gesture() const override;

    std::size_t remaining() const { return spots_.size(); }

protected:
    void placed() override;
    void left() override;

private:
    void onPointer(reel::Event& e);
    void listen(bool on);

    std::vector<reel::Rect> spots_;
    std::weak_ptr<reel::DisplayObject> stage_;
    bool listening_ = false;
};

} // namespace links

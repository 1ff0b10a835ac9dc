#pragma once

#include "link/Component.h"
#include "link/IStop.h"
#include "link/Params.h"

namespace links {

// An invisible tap area. With the key `step`, a tap sends NEXT_GAME; without it the host moves
// one frame on and plays on unless that frame holds an IStop component (the tap area itself
// counts when it is there too). Every tap plays "Tan".
class ClickPlayMC : public Component, public IStop {
public:
    ~ClickPlayMC() override;
    void dispose() override {}
    std::optional<framework::Gesture> gesture() const override;

protected:
    void attached() override;
    void placed() override;
    void left() override;

private:
    void onClick(reel::Event& e);

    Params params_;
};

} // namespace links

#pragma once

#include "link/Component.h"
#include "link/IStop.h"

namespace links {

// An invisible tap area that steps its host one frame per tap: after a tap the host plays on
// unless the new frame holds an IStop component (the tap area itself, when it spans that frame).
// Each tap plays "Tan".
class ClickContinePlayerMC : public Component, public IStop {
public:
    ~ClickContinePlayerMC() override;
    void dispose() override;
    std::optional<framework::Gesture> gesture() const override;

protected:
    void attached() override;
    void placed() override;
    void left() override;

private:
    void onClick(reel::Event& e);
    bool listening_ = false;
};

} // namespace links

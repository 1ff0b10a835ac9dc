#pragma once

#include "reel/Clip.h"

namespace steps {

// The replay button of the end scene: a tap sends NEXT_GAME with 0, back to the home step.
class ReplayBtn : public reel::Clip {
public:
    ReplayBtn();
    ~ReplayBtn() override;

protected:
    void attached() override;

private:
    void onClick(reel::Event& e);
};

} // namespace steps

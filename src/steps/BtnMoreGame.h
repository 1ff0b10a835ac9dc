#pragma once

#include "reel/Clip.h"

namespace steps {

// The more-games button: a tap sends MORE_GAME, on which the root opens the promotion client's
// more-games wall.
class BtnMoreGame : public reel::Clip {
public:
    BtnMoreGame();
    ~BtnMoreGame() override;

protected:
    void attached() override;

private:
    void onClick(reel::Event& e);
};

} // namespace steps

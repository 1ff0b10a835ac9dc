#pragma once

#include "link/Component.h"

namespace links {

// An invisible area that skips to the next step when tapped: sends NEXT_GAME. It listens from
// its creation and never stops.
class SkipMC : public Component {
public:
    SkipMC();
    ~SkipMC() override;

protected:
    void attached() override;

private:
    void onTap(reel::Event& e);
};

} // namespace links

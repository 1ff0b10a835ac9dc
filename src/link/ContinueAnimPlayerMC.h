#pragma once

#include "link/ContinuePlayerMC.h"

namespace links {

// Rubbing with the hand kept inside the host's `zone` rectangle.
class ContinueAnimPlayerMC : public ContinuePlayerMC {
protected:
    void setUp() override;
};

} // namespace links

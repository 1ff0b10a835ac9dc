#pragma once

#include "link/DoubleCutPlayMC.h"

namespace links {

// The two-way trace of the second kind: it also logs where it stands when placed.
class DoubleCutPlayMC2 : public DoubleCutPlayMC {
protected:
    void placed() override;
};

} // namespace links

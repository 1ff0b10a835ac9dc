#pragma once

#include "link/Component.h"
#include "link/IStop.h"

namespace links {

// Keeps its host stopped on the frames that hold it. Hidden.
class StopMC : public Component, public IStop {
protected:
    void attached() override;
    void placed() override;
};

} // namespace links

#pragma once

#include "link/Component.h"

namespace links {

// Stops every sound of the sound controller when its frame is reached. Any name.
class SoundStopMC : public Component {
protected:
    void placed() override;
};

} // namespace links

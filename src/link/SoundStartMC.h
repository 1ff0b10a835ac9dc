#pragma once

#include "link/Component.h"

namespace links {

// Starts a sound when its frame is reached. The name is read in its own way: sound_<name> or
// mc_<name>, optionally _<repeat count> (sound_freeze_99 plays "freeze" 99 times).
class SoundStartMC : public Component {
protected:
    void placed() override;
};

} // namespace links

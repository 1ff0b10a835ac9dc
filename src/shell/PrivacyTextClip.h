#pragma once

#include "reel/Clip.h"

namespace shell {

// The privacy text of the title: on its frame 1 it asks the consent boot to add the privacy
// settings button to it.
class PrivacyTextClip : public reel::Clip {
protected:
    void attached() override;
};

} // namespace shell

#pragma once

#include "reel/Clip.h"

namespace steps {

// A hint overlay placed in scenes. It and everything in it ignore the pointer, so a hint never
// catches a tap meant for the scene below.
class TIP : public reel::Clip {
protected:
    void attached() override;
};

} // namespace steps

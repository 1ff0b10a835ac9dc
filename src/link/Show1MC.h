#pragma once

#include "link/Component.h"

namespace links {

// Shows the stored dress-up choices on the finished picture at once: each clip of the chosen
// configuration's `show` list (`config` 2 or 3; else 1) goes to the frame stored under its key.
class Show1MC : public Component {
protected:
    void placed() override;
};

} // namespace links

#pragma once

#include "reel/Placement.h"

#include <string>
#include <vector>

namespace reel {

// A timeline layer: placements that never overlap, sorted by frame.
struct Layer {
    std::string name;
    std::vector<Placement> spans;

    const Placement* spanAt(int frame) const {
        for (const auto& s : spans) {
            if (s.covers(frame)) {
                return &s;
            }
        }
        return nullptr;
    }
};

} // namespace reel

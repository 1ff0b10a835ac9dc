#pragma once

#include "reel/FrameLabel.h"
#include "reel/Layer.h"

#include <string>
#include <string_view>
#include <vector>

namespace reel {

// A clip definition of the library: frames, labels and layers (listed back to front).
struct Symbol {
    std::string name;
    std::string className; // the bound class; defaults to the symbol's name
    std::string file;      // where it was defined, for messages
    int frames = 1;
    std::vector<FrameLabel> labels;
    std::vector<Layer> layers;
    // What the timeline does on entering a frame, before the frame's script.
    enum class Action { Stop, Play };
    struct FrameAction {
        int frame;
        Action action;
    };
    std::vector<FrameAction> actions; // sorted by frame, one per frame

    const FrameAction* actionAt(int frame) const {
        for (const auto& a : actions) {
            if (a.frame == frame) {
                return &a;
            }
        }
        return nullptr;
    }

    int frameOf(std::string_view label) const {
        for (const auto& l : labels) {
            if (l.name == label) {
                return l.frame;
            }
        }
        return 0;
    }
};

} // namespace reel

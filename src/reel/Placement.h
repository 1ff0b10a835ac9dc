#pragma once

#include "reel/BlendMode.h"
#include "reel/Filter.h"
#include "reel/Graphics.h"
#include "reel/Keyframe.h"
#include "reel/TextSpec.h"

#include <optional>
#include <string>
#include <vector>

namespace reel {

// One run of frames on a layer that shows one thing: a symbol instance, a piece of art, a
// shape, a text field or an invisible target area.
struct Placement {
    enum class Kind { Symbol, Art, Shape, Text, Area };

    int from = 1;
    int to = 1;
    Kind kind = Kind::Symbol;
    std::string ref;            // symbol name or art name
    std::string instanceName;   // "" for unnamed
    std::vector<Keyframe> keys; // sorted, at least one, the first at `from`
    std::vector<Filter> filters;
    BlendMode blend = BlendMode::Normal;
    std::string mask; // instance name of the mask, in the same symbol
    std::optional<bool> mouseEnabled;
    // Symbol instances only:
    std::optional<bool> mouseChildren;
    bool handCursor = false; // button mode with the hand cursor
    int startFrame = 1;      // the frame its own timeline starts on
    std::string startLabel;  // or the label of it, in the placed symbol
    bool loop = true;        // false: plays once and holds on its last frame
    Graphics shape;          // Shape and Area
    TextSpec text;           // Text

    bool covers(int frame) const { return frame >= from && frame <= to; }
    PlacementState stateAt(int frame) const;
};

} // namespace reel

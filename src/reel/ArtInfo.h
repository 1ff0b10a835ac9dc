#pragma once

#include "reel/Rect.h"

#include <string>

namespace reel {

// What the library knows of a piece of art before it is drawn: its file and its viewBox.
struct ArtInfo {
    std::string path;
    Rect viewBox;
};

} // namespace reel

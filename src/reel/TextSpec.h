#pragma once

#include "reel/Rect.h"
#include "reel/TextFormat.h"

#include <string>

namespace reel {

// A text field as the clip library places it: box, format, line mode and initial text.
struct TextSpec {
    Rect box{0, 0, 100, 30};
    TextFormat format;
    bool multiline = false;
    bool wordWrap = false;
    bool html = false;
    std::string text;
};

} // namespace reel

#pragma once

#include "reel/TextFormat.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace reel {

// The small HTML subset of text fields: <a href>, <b>, <i>, <u>, <font color size face>, <br>,
// <p align> and the common entities. Unknown tags are dropped and their text kept; a broken tag
// is shown as text.
class HtmlText {
public:
    struct Run {
        std::size_t begin = 0; // byte offsets into text
        std::size_t end = 0;
        TextFormat format; // only what the tags set
        bool link = false; // inside <a>
    };
    struct Parsed {
        std::string text;
        std::vector<Run> runs;
    };

    static Parsed parse(std::string_view html);
};

} // namespace reel

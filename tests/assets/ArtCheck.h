#pragma once

#include <string>
#include <vector>

namespace assets {

// The rules every SVG piece of assets/art/ keeps: librsvg draws it; its viewBox is in stage
// units of a sane size; nothing embedded or scripted (no <image>, <script>, <foreignObject>,
// filters or style sheets); no reference outside the file; no words except in the title logo;
// small enough for a phone.
class ArtCheck {
public:
    static constexpr std::size_t kMaxBytes = 30 * 1024;
    static constexpr double kMinSize = 4;
    static constexpr double kMaxSize = 2000;

    // Every rule the piece breaks, one line each; empty when it keeps them all. fileName decides
    // whether words are allowed (title_logo*.svg).
    static std::vector<std::string> problems(const std::string& fileName,
                                             const std::string& svgText);
};

} // namespace assets

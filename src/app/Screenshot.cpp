/*
 * Draws the stage into an image in memory, encodes it as PNG and writes the file, logging how it
 * went.
 */
#include "app/Screenshot.h"

#include "platform/Log.h"
#include "reel/Image.h"
#include "reel/Stage.h"

#include <fstream>

namespace app {

bool Screenshot::write(const reel::Stage& stage, const std::string& file) {
    reel::Image picture(static_cast<int>(reel::Stage::kWidth),
                        static_cast<int>(reel::Stage::kHeight), 0xFFFFFFFF);
    picture.draw(stage);
    auto png = picture.encodePng();
    // Opening empties a file that already exists, before the encoded picture is checked.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // A file that couldn't be opened fails here too, since writing to a failed stream fails.
    if (png.empty() || !out.write(reinterpret_cast<const char*>(png.data()),
                                  static_cast<std::streamsize>(png.size()))) {
        platform::Log::line("[host] screenshot ", file, ": cannot write it");
        return false;
    }
    platform::Log::line("[host] screenshot ", file, " (", picture.width(), "x", picture.height(),
                        ")");
    return true;
}

} // namespace app

#pragma once

#include "reel/Image.h"

#include <optional>
#include <string>
#include <vector>

namespace reel {
class Library;
}

namespace reelview {

// Draws frames of one library symbol into a picture: a single frame, or a contact sheet of
// every Nth frame, each cell labelled with its frame number. A symbol is shown in stage units
// when it lies on the stage (scenes), otherwise fitted into the cell around its bounds. A piece
// of art of the library is drawn the same way, as a symbol of one frame.
class SheetRenderer {
public:
    static constexpr int kMaxSize = 8192;
    struct Request {
        std::string symbol;
        std::string art; // instead of a symbol: one piece of art by name
        int frame = 1;
        int every = 0; // > 0: contact sheet
        int width = 1280;
        int height = 768;
        bool names = false;
        std::uint32_t background = 0xFFFFFFFF;
    };

    explicit SheetRenderer(const reel::Library& library) : library_(library) {}
    // The picture, or nullopt with `error` set.
    std::optional<reel::Image> render(const Request& request, std::string& error) const;

private:
    const reel::Library& library_;
};

} // namespace reelview

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace artsheet {

// Lays out a group of SVG pieces in a grid of square cells over a light checkerboard, each
// piece scaled to fit its cell (keeping its proportions) or drawn at a fixed number of pixels
// per stage unit, with its art name and viewBox underneath, and writes the grid as one PNG. The
// marks show what registration needs: the viewBox as a dashed outline and the registration
// point (the art's origin, where the runtime places it) as a cross.
class ContactSheet {
public:
    struct Options {
        int cell = 200;        // cell edge in pixels (fitted pieces)
        int columns = 6;       // cells per row (fewer when the group is smaller)
        double maxScale = 0;   // largest pixels per stage unit; 0 = no limit
        double fixedScale = 0; // > 0: every piece at this many pixels per stage unit (1 = 1:1)
        bool marks = true;     // viewBox outline and registration point
        int maxWidth = 8192;   // the sheet's widest row in pixels (fixed scale)
    };

    explicit ContactSheet(Options options);

    // Renders the files into outPng. Pieces that fail to load are drawn as a red cross in their
    // cell and reported in the returned list of error lines; the sheet is still written.
    std::vector<std::string> render(const std::vector<std::filesystem::path>& files,
                                    const std::filesystem::path& outPng) const;

private:
    Options options_;
};

} // namespace artsheet

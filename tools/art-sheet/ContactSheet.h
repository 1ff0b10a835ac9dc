#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace artsheet {

// Lays out a group of SVG pieces in a grid of square cells, each piece scaled to fit its cell
// (keeping its proportions) with its file name underneath, and writes the grid as one PNG.
class ContactSheet {
public:
    struct Options {
        int cell = 200;      // cell edge in pixels
        int columns = 6;     // cells per row (fewer when the group is smaller)
        double maxScale = 0; // largest pixels per stage unit; 0 = no limit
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

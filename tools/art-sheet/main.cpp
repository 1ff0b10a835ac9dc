// art-sheet: renders every SVG of the art folder into contact sheets, one PNG per group (the
// file-name prefix before the first "_"), to check the art by eye at full and at phone size.
#include "ContactSheet.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cairo.h>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <iostream>
#include <map>
#include <pango/pangocairo.h>
#include <system_error>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    CLI::App app{"Contact sheets of the SVG art, one PNG per file-name group"};
    std::string artDir = "assets/art";
    std::string outDir = "build/art-sheets";
    int cell = 200;
    bool phone = false;
    app.add_option("--art", artDir, "folder of SVG pieces")->capture_default_str();
    app.add_option("--out", outDir, "folder for the PNG sheets")->capture_default_str();
    app.add_option("--cell", cell, "cell edge in pixels")
        ->check(CLI::Range(16, 4096))
        ->capture_default_str();
    app.add_flag("--phone", phone,
                 "half size: half-size cells, pieces at most half their stage size "
                 "(the stage seen on a small phone)");
    CLI11_PARSE(app, argc, argv);

    std::error_code ec;
    if (!fs::is_directory(artDir, ec)) {
        std::cerr << "art-sheet: not a folder: " << artDir << "\n";
        return 1;
    }
    std::map<std::string, std::vector<fs::path>> groups;
    for (const auto& entry : fs::directory_iterator(artDir, ec)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || path.extension() != ".svg") {
            continue;
        }
        const std::string name = path.stem().string();
        groups[name.substr(0, name.find('_'))].push_back(path);
    }
    if (ec) {
        std::cerr << "art-sheet: cannot read " << artDir << ": " << ec.message() << "\n";
        return 1;
    }
    if (groups.empty()) {
        std::cerr << "art-sheet: no SVG files in " << artDir << "\n";
        return 1;
    }
    fs::create_directories(outDir, ec);
    if (ec) {
        std::cerr << "art-sheet: cannot create " << outDir << ": " << ec.message() << "\n";
        return 1;
    }

    artsheet::ContactSheet::Options options;
    options.cell = phone ? std::max(16, cell / 2) : cell;
    options.maxScale = phone ? 0.5 : 0;
    const artsheet::ContactSheet sheet(options);

    int failures = 0;
    for (auto& [group, files] : groups) {
        std::sort(files.begin(), files.end());
        const fs::path out = fs::path(outDir) / (group + (phone ? "_phone.png" : ".png"));
        for (const std::string& error : sheet.render(files, out)) {
            std::cerr << "art-sheet: " << error << "\n";
            ++failures;
        }
        std::cout << out.string() << " (" << files.size() << " pieces)\n";
    }
    // Let go of the font caches so that leak checks see a clean exit.
    pango_cairo_font_map_set_default(nullptr);
    cairo_debug_reset_static_data();
    FcFini();
    return failures == 0 ? 0 : 1;
}

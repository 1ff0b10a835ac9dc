// art-sheet: renders every SVG of the art folder into contact sheets, one PNG per group (the
// file-name prefix before the first "_"), to check the art by eye at full and at phone size.
#include "ContactSheet.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <pango/pangocairo.h>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// Cairo, Pango, fontconfig, librsvg and GLib keep caches until the process ends.
extern "C" const char* __lsan_default_suppressions();
// LeakSanitizer finds this function by its name. Each line suppresses leaks whose stack contains a
// matching function, source file or module.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libpango\n"
           "leak:libharfbuzz\n"
           "leak:libcairo\n"
           "leak:libgobject\n"
           "leak:libglib\n"
           "leak:librsvg\n";
}
extern "C" const char* __lsan_default_options();
// Keeps the list of matched suppressions out of the tool's output.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

// Parses the options, groups the files, narrows the groups to the picks, then renders. Exit code 2
// is a usage error; 1 is a folder that cannot be used, no art, or at least one error from a sheet.
int main(int argc, char** argv) {
    CLI::App app{"Contact sheets of the SVG art, one PNG per file-name group"};
    std::string artDir = "assets/art";
    std::string outDir = "build/art-sheets";
    int cell = 200;
    bool phone = false;
    bool actual = false;
    bool plain = false;
    std::vector<std::string> pickedGroups;
    std::vector<std::string> picked;
    app.add_option("--art", artDir, "folder of SVG pieces")->capture_default_str();
    app.add_option("--out", outDir, "folder for the PNG sheets")->capture_default_str();
    app.add_option("--cell", cell, "cell edge in pixels")
        ->check(CLI::Range(16, 4096))
        ->capture_default_str();
    app.add_flag("--phone", phone,
                 "half size: half-size cells, pieces at most half their stage size "
                 "(the stage seen on a small phone)");
    app.add_flag("--actual", actual,
                 "every piece at its stage size, 1 pixel per unit (half that with --phone)");
    app.add_flag("--plain", plain, "without the viewBox outline and the registration point");
    app.add_option("--group", pickedGroups, "only this group (repeatable)");
    app.add_option("pieces", picked, "only these pieces (art names, with or without .svg)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives as a ParseError, with exit code 0; the library's various
        // error codes all become 2.
        return app.exit(e) == 0 ? 0 : 2;
    }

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
        // A name without "_" is its own group, since substr then takes all of it: "tree_big" and
        // "tree" both go to "tree".
        groups[name.substr(0, name.find('_'))].push_back(path);
    }
    // A folder that cannot be opened gives an empty loop, so this must come before the test for no
    // files, which would hide the real reason.
    if (ec) {
        std::cerr << "art-sheet: cannot read " << artDir << ": " << ec.message() << "\n";
        return 1;
    }
    if (groups.empty()) {
        std::cerr << "art-sheet: no SVG files in " << artDir << "\n";
        return 1;
    }
    // Picks: groups by name, pieces by art name; anything named that is not there is a usage
    // error, before any sheet is written.
    if (!pickedGroups.empty() || !picked.empty()) {
        std::map<std::string, std::vector<fs::path>> chosen;
        for (const std::string& g : pickedGroups) {
            auto it = groups.find(g);
            if (it == groups.end()) {
                std::cerr << "art-sheet: no group '" << g << "' in " << artDir << "\n";
                return 2;
            }
            // Assigned rather than appended, so naming a group twice does not double its pieces.
            chosen[g] = it->second;
        }
        for (std::string name : picked) {
            // A path works as well as a name: "assets/art/tree_big.svg" becomes "tree_big".
            name = fs::path(name).filename().string();
            if (name.size() > 4 && name.ends_with(".svg")) {
                name.resize(name.size() - 4);
            }
            const std::string group = name.substr(0, name.find('_'));
            auto it = groups.find(group);
            // Built from the same folder text as the directory entries, because the paths are
            // compared as written and not resolved.
            const fs::path file = fs::path(artDir) / (name + ".svg");
            if (it == groups.end() ||
                std::find(it->second.begin(), it->second.end(), file) == it->second.end()) {
                std::cerr << "art-sheet: no piece '" << name << "' in " << artDir << "\n";
                return 2;
            }
            auto& list = chosen[group];
            // A piece can be named twice or already be there through its group; it is drawn once.
            if (std::find(list.begin(), list.end(), file) == list.end()) {
                list.push_back(file);
            }
        }
        groups = std::move(chosen);
    }
    // A folder that already exists is not an error, and missing parents are created too.
    fs::create_directories(outDir, ec);
    if (ec) {
        std::cerr << "art-sheet: cannot create " << outDir << ": " << ec.message() << "\n";
        return 1;
    }

    artsheet::ContactSheet::Options options;
    // The option's range check covers the full cell only, so the half is limited again: 200
    // becomes 100, but 20 becomes 16.
    options.cell = phone ? std::max(16, cell / 2) : cell;
    options.maxScale = phone ? 0.5 : 0;
    // A fixed scale above 0 takes precedence in render(), which then ignores both the cell size
    // and maxScale.
    options.fixedScale = actual ? (phone ? 0.5 : 1.0) : 0;
    options.marks = !plain;
    const artsheet::ContactSheet sheet(options);

    int failures = 0;
    for (auto& [group, files] : groups) {
        // Directory order is unspecified; sorting keeps a piece's place the same from run to run.
        std::sort(files.begin(), files.end());
        // The suffixes keep the variants of a group side by side, as in "tree.png" and
        // "tree_phone_actual.png".
        const fs::path out = fs::path(outDir) /
                             (group + (phone ? "_phone" : "") + (actual ? "_actual" : "") + ".png");
        // An error does not stop the run: the remaining groups are still rendered, and only the
        // exit code tells of it at the end.
        for (const std::string& error : sheet.render(files, out)) {
            std::cerr << "art-sheet: " << error << "\n";
            ++failures;
        }
        std::cout << out.string() << " (" << files.size() << " pieces)\n";
    }
    // Let go of the font caches; what the drawing libraries keep until the process ends is
    // not a leak of ours (see the suppressions above).
    pango_cairo_font_map_set_default(nullptr);
    return failures == 0 ? 0 : 1;
}

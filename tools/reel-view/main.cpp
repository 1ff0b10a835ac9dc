// reel-view: draws frames of a clip library symbol, or one piece of its art, to PNG.
//   reel-view --symbol TitleAnimation --frame 45 --out frame.png
//   reel-view --symbol TitleAnimation --every 10 --names --size 640x384 --out sheet.png
//   reel-view --art hand_point --size 256x256 --out hand.png
// Exit codes: 0 done, 1 the library does not load or the PNG cannot be written, 2 a usage
// error (a bad option or value, a symbol, art or frame the library does not have).
#include "platform/Log.h"
#include "reel-view/SheetRenderer.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

constexpr int kUsage = 2;

int usage(const std::string& why) {
    std::cerr << "reel-view: " << why << "\n";
    return kUsage;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"reel-view: draws frames of a clip library symbol, or a piece of art, to PNG"};
    std::string assets = std::string(FROSTY_SOURCE_DIR) + "/assets";
    std::string out;
    std::string size = "1280x768";
    reelview::SheetRenderer::Request rq;
    bool list = false;
    cli.add_option("--assets", assets, "The assets folder (library/ and art/ inside)");
    auto* symbolOpt = cli.add_option("--symbol", rq.symbol, "The symbol to draw");
    // Refused together with --symbol, because the renderer would take the art and ignore the
    // symbol.
    cli.add_option("--art", rq.art, "A piece of art to draw instead (assets/art/NAME.svg)")
        ->excludes(symbolOpt);
    auto* frameOpt = cli.add_option("--frame", rq.frame, "The frame to draw (from 1)");
    // A step above zero makes the renderer ignore the frame number, hence the exclusion; zero is
    // its value for no sheet, so it is refused as input.
    cli.add_option("--every", rq.every, "A contact sheet of every Nth frame")
        ->excludes(frameOpt)
        ->check(CLI::PositiveNumber);
    cli.add_option("--out", out, "The PNG to write (needed to draw)");
    cli.add_flag("--names", rq.names, "Draw instance names over the picture");
    cli.add_option("--size", size, "Size of the picture (of each cell of a sheet), WxH");
    cli.add_flag("--list", list, "List the library's symbols and art");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives here as an exception, with code 0; the parser's other codes
        // are all turned into 2.
        return cli.exit(e) == 0 ? 0 : kUsage;
    }

    platform::Log::instance().setEcho(true);
    int w = 0, h = 0;
    char x = 0;
    std::istringstream sz(size);
    // The end of the text must be reached: 640x384 passes, 640x has no height and 640x384px leaves
    // letters over.
    if (!(sz >> w >> x >> h) || x != 'x' || !sz.eof()) {
        return usage("--size must look like 640x384");
    }
    if (w < 1 || h < 1 || w > reelview::SheetRenderer::kMaxSize ||
        h > reelview::SheetRenderer::kMaxSize) {
        return usage("--size must be between 1x1 and " +
                     std::to_string(reelview::SheetRenderer::kMaxSize) + "x" +
                     std::to_string(reelview::SheetRenderer::kMaxSize));
    }
    rq.width = w;
    rq.height = h;
    // Listing needs neither a name nor an output file. Both checks come before the library is
    // loaded, so an incomplete command fails at once.
    if (!list && rq.symbol.empty() && rq.art.empty()) {
        return usage("--symbol or --art is needed (--list shows them)");
    }
    if (!list && out.empty()) {
        return usage("--out FILE.png is needed");
    }

    reel::Library library;
    auto result = reel::LibraryLoader::loadDirectory(library, assets + "/library", assets + "/art");
    for (const auto& e : result.errors) {
        std::cerr << "reel-view: " << e << "\n";
    }
    if (!result.ok()) {
        return 1;
    }
    // Listing wins over drawing: with --list no PNG is written, even if a symbol and --out are
    // given.
    if (list) {
        for (const auto& n : library.symbolNames()) {
            std::cout << n << "\n";
        }
        for (const auto& n : library.artNames()) {
            std::cout << "art " << n << "\n";
        }
        return 0;
    }
    std::string error;
    auto picture = reelview::SheetRenderer(library).render(rq, error);
    if (!picture) {
        return usage(error);
    }
    auto png = picture->encodePng();
    // Opened only after a successful render, so a wrong name or frame leaves an existing file as
    // it was. Binary mode keeps Windows from changing newline bytes in the PNG.
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    // A file that did not open makes the write fail too, so both cases end here.
    if (png.empty() || !file.write(reinterpret_cast<const char*>(png.data()),
                                   static_cast<std::streamsize>(png.size()))) {
        std::cerr << "reel-view: cannot write " << out << "\n";
        return 1;
    }
    // For a sheet this is the whole grid with its label strips, not the --size of one cell.
    std::cout << out << ": " << picture->width() << "x" << picture->height() << "\n";
    return 0;
}

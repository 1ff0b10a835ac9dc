// reel-view: draws frames of a clip library symbol to PNG.
//   reel-view --symbol TitleAnimation --frame 45 --out frame.png
//   reel-view --symbol TitleAnimation --every 10 --names --size 640x384 --out sheet.png
#include "platform/Log.h"
#include "reel-view/SheetRenderer.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    CLI::App cli{"reel-view: draws frames of a clip library symbol to PNG"};
    std::string assets = std::string(FROSTY_SOURCE_DIR) + "/assets";
    std::string out = "frame.png";
    std::string size = "1280x768";
    reelview::SheetRenderer::Request rq;
    bool list = false;
    cli.add_option("--assets", assets, "The assets folder (library/ and art/ inside)");
    cli.add_option("--symbol", rq.symbol, "The symbol to draw");
    auto* frameOpt = cli.add_option("--frame", rq.frame, "The frame to draw (from 1)");
    cli.add_option("--every", rq.every, "A contact sheet of every Nth frame")
        ->excludes(frameOpt)
        ->check(CLI::PositiveNumber);
    cli.add_option("--out", out, "The PNG to write");
    cli.add_flag("--names", rq.names, "Draw instance names over the picture");
    cli.add_option("--size", size, "Size of the picture (of each cell of a sheet), WxH");
    cli.add_flag("--list", list, "List the library's symbols");
    CLI11_PARSE(cli, argc, argv);

    platform::Log::instance().setEcho(true);
    int w = 0, h = 0;
    char x = 0;
    std::istringstream sz(size);
    if (!(sz >> w >> x >> h) || x != 'x') {
        std::cerr << "reel-view: --size must look like 640x384\n";
        return 2;
    }
    rq.width = w;
    rq.height = h;

    reel::Library library;
    auto result = reel::LibraryLoader::loadDirectory(library, assets + "/library", assets + "/art");
    for (const auto& e : result.errors) {
        std::cerr << "reel-view: " << e << "\n";
    }
    if (!result.ok()) {
        return 1;
    }
    if (list) {
        for (const auto& n : library.symbolNames()) {
            std::cout << n << "\n";
        }
        return 0;
    }
    if (rq.symbol.empty()) {
        std::cerr << "reel-view: --symbol is needed (--list shows them)\n";
        return 2;
    }
    std::string error;
    auto picture = reelview::SheetRenderer(library).render(rq, error);
    if (!picture) {
        std::cerr << "reel-view: " << error << "\n";
        return 1;
    }
    auto png = picture->encodePng();
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    if (png.empty() || !file.write(reinterpret_cast<const char*>(png.data()),
                                   static_cast<std::streamsize>(png.size()))) {
        std::cerr << "reel-view: cannot write " << out << "\n";
        return 1;
    }
    std::cout << out << ": " << picture->width() << "x" << picture->height() << "\n";
    return 0;
}

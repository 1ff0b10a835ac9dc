// Fuzz target: any text as a popup description and as a script. The interpreter must never
// crash, hang or leak, whatever the text.
#include "platform/Log.h"
#include "privacy/CtrlEU.h"
#include "privacy/PrivacyPolicy.h"
#include "privacy/elements/PubPicBase.h"
#include "reel/ClassRegistry.h"
#include "reel/Library.h"
#include "reel/LibraryLoader.h"
#include "reel/Stage.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct World {
    reel::ClassRegistry registry;
    reel::Library library{&registry};
    World() {
        // An empty sink drops the log lines, which would otherwise be written for every input.
        platform::Log::instance().setSink([](std::string_view) {});
        const char* src = std::getenv("FROSTY_SOURCE_DIR");
        std::string dir = src ? src : FROSTY_SOURCE_DIR;
        reel::LibraryLoader::loadDirectory(library, dir + "/assets/library", dir + "/assets/art");
        privacy::elements::PubPicBase::INS().setLibrary(&library);
    }
};

// The static is built on the first call, so the library is loaded once and shared by the inputs
// that follow.
World& world() {
    static World w;
    return w;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    world();
    std::string text(reinterpret_cast<const char*>(data), size);
    auto stage = std::make_shared<reel::Stage>();
    auto ctrl = std::make_shared<privacy::CtrlEU>(false);
    stage->addChild(ctrl);
    ctrl->setPosition(640, 384);
    // Stage time for this input, moved on by one tick length per step so that it never runs
    // backwards.
    double now = 0;
    auto tick = [&](int n) {
        for (int i = 0; i < n; ++i) {
            now += reel::Stage::kTickMs;
            stage->tick(now);
        }
    };
    ctrl->parse(text);
    tick(3);
    // Press across the popup, as a child tapping everywhere would.
    for (double y = 100; y < 768; y += 160) {
        // Rows at 100 to 740 and columns at 100 to 1200 make 5 × 6 = 30 presses, each held for one
        // tick before its release.
        for (double x = 100; x < 1280; x += 220) {
            stage->pointerDown({x, y});
            tick(1);
            stage->pointerUp({x, y});
        }
    }
    ctrl->parseCmdList(text);
    tick(2);
    auto names = ctrl->popupNames();
    // The cap of six bounds the work when a text defines very many popups.
    for (std::size_t i = 0; i < names.size() && i < 6; ++i) {
        ctrl->makePopup(names[i]);
        tick(1);
    }
    // The same text is parsed again with int_agree at 1, so a text that reads the value can take
    // another branch.
    ctrl->dicVal.set("int_agree", 1);
    ctrl->parse(text);
    tick(1);
    stage->removeChildren();
    return 0;
}

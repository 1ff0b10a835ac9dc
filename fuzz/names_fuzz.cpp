// Fuzz target: any text as an instance name, a clip path and a configuration document, and as
// the name of each component placed on a small scene that is then pressed, dragged and ticked.
// The parsers and the components must never crash, hang or leak, whatever the text.
#include "framework/Disposable.h"
#include "link/LinkClasses.h"
#include "link/StringUtil.h"
#include "link/SyUtils.h"
#include "platform/Log.h"
#include "reel/ClassRegistry.h"
#include "reel/Clip.h"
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
        platform::Log::instance().setSink([](std::string_view) {});
        links::LinkClasses::registerAll(registry);
        const char* src = std::getenv("FROSTY_SOURCE_DIR");
        std::string dir = src ? src : FROSTY_SOURCE_DIR;
        reel::LibraryLoader::loadDirectory(library, dir + "/tests/link/fixtures", {});
    }
};

World& world() {
    static World w;
    return w;
}

const char* const kComponents[] = {"FxPick", "FxStepEnd", "FxNextVisible", "FxSoundStart",
                                   "FxDrag", "FxMulDown", "FxO2O",         "FxAllDown",
                                   "FxStop", "FxSkip"};
// Names given to the clips around the component. They are fixed, while the component's own name is
// the fuzzed text.
const char* const kPartners[] = {"good_1",  "tar_1",       "good_1_shadow", "hands", "x_sou_1",
                                 "x_tar_1", "handsIndex1", "handsIndex2",   "mc_2"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    std::string text(reinterpret_cast<const char*>(data), size);

    links::Params params = links::SyUtils::get_param_by_name(text);
    // Each value is read as text, as a truth value and as an integer, so the conversions run on
    // the fuzzed input as well as the splitting into keys.
    for (const auto& [key, value] : params.map()) {
        (void)value.text();
        (void)value.truthy();
        (void)value.toInt();
    }
    (void)links::StringUtil::FormatStringType(text);
    (void)links::StringUtil::toUint(text);
    links::ConfigNode tree = links::SyUtils::ReadFromXML(text);
    (void)tree.empty();

    auto stage = std::make_shared<reel::Stage>();
    // This clip stays on the stage while the components are tried, and goes only with the final
    // removeChildren().
    auto lookups = w.library.create("FxLookups");
    stage->addChild(lookups);
    (void)links::SyUtils::getMcByPath(*lookups, text);
    (void)links::SyUtils::get_param_by_mc_name(*lookups);

    // Declared outside the loop because the components share one stage, whose time must keep
    // rising from one to the next.
    double now = 0;
    for (const char* symbol : kComponents) {
        auto host = w.library.create("FxAnim5"); // a host with frames to move through
        int i = 0;
        for (const char* partner : kPartners) {
            // Places 0, 3 and 6 (good_1, hands, handsIndex1) get FxFill3 and the others FxBox.
            auto p = w.library.create(i % 3 == 0 ? "FxFill3" : "FxBox");
            p->setName(partner);
            // Spreads the partners out: x_tar_1 at place 5 lands at (500, 100).
            p->setPosition(100.0 * i, 100.0 * (i % 4));
            host->addChild(p);
            ++i;
        }
        auto component = w.library.create(symbol);
        // The name is set before the component joins the host, and the host joins the stage last,
        // so the name and the partners are in place when the component arrives there.
        component->setName(text);
        host->addChild(component);
        stage->addChild(host);
        for (int k = 0; k < 4; ++k) {
            // The drags start on a diagonal: k = 2 presses at (210, 210) and releases at (510,
            // 260).
            reel::Point from{10.0 + 100 * k, 10.0 + 100 * k};
            stage->pointerDown(from);
            stage->pointerMove({from.x + 300, from.y + 50});
            stage->pointerUp({from.x + 300, from.y + 50});
            now += reel::Stage::kTickMs * 4;
            stage->tick(now);
        }
        // A release far outside the scene with no press before it, since the loop has already let
        // go.
        stage->pointerUp({-1e9, 1e9});
        // The cast gives null for a component that is not Disposable, and such a one is just
        // removed with its host.
        if (auto* d = dynamic_cast<framework::Disposable*>(component.get())) {
            d->dispose();
        }
        // Taking the host away keeps this component from receiving the presses meant for the next.
        stage->removeChild(*host);
    }
    stage->stopFollow();
    stage->removeChildren();
    return 0;
}

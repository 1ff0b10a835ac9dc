/*
 * Sets up one run in a fixed order and takes it down again. The constructor picks the assets
 * folder, registers the clip classes and gives the stage its renderer. start() then loads the
 * library, makes the services and settles the consent server before it creates the root clip, so
 * the clip finds them in place. Helpers reached through static calls outlast a Game, so the
 * destructor resets or detaches them.
 */
#include "app/Game.h"

#include "ads/AdId.h"
#include "app/ServicesSetup.h"
#include "app/StatePreset.h"
#include "framework/MessageBus.h"
#include "framework/PointerCarrier.h"
#include "framework/SoundPort.h"
#include "platform/Log.h"
#include "platform/WebAddress.h"
#include "privacy/PrivacyPolicy.h"
#include "reel/LibraryLoader.h"
#include "reel/render/StageRenderer.h"
#include "shell/BootUp.h"
#include "shell/ShellClasses.h"
#include "steps/MusicController.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

namespace app {

namespace fs = std::filesystem;

Game::Game(Options options, const platform::Clock& clock)
    : options_(std::move(options)), clock_(clock), stage_(std::make_shared<reel::Stage>()) {
    assetsDir_ = findAssets(options_.assetsDir);
    shell::ShellClasses::registerAll(registry_);
    stage_->setRenderSupport(std::make_shared<reel::render::StageRenderer>());
}

Game::~Game() {
    // Take the tree down while the library it was made from still exists, and the sound
    // controller before the mixer it plays on.
    framework::PointerCarrier::instance().detach();
    // root_ still holds the root clip after this. It is declared after library_ and registry_, so
    // member destruction releases it before them.
    stage_->removeChildren();
    shell::BootUp::reset();
    privacy::PrivacyPolicy::reset();
    ads::AdId::reset();
    framework::SoundPort::install(nullptr);
    steps::MusicController::reset();
    framework::MessageBus::instance().reset();
}

std::string Game::findAssets(const std::string& fromOption) {
    if (!fromOption.empty()) {
        return fromOption;
    }
    std::error_code ec;
    // The link names the running binary, so the search does not depend on the working directory. A
    // binary in /opt/game/bin tries /opt/game/assets first, then /opt/assets, and settings.json
    // marks the right folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const auto& up : {"../assets", "../../assets", "../../../assets"}) {
            fs::path candidate = exe.parent_path() / up;
            if (fs::exists(candidate / "settings.json", ec)) {
                return fs::weakly_canonical(candidate, ec).string();
            }
        }
    }
    // Last resort, fixed at build time and returned without a check that it exists.
    return std::string(FROSTY_SOURCE_DIR) + "/assets";
}

bool Game::start() {
    auto result =
        reel::LibraryLoader::loadDirectory(library_, assetsDir_ + "/library", assetsDir_ + "/art");
    if (!result.ok()) {
        for (const auto& e : result.errors) {
            platform::Log::line("[library] ", e);
            std::cerr << "frosty-chef: " << e << "\n";
        }
        return false;
    }
    // Checked as soon as the symbols are known, before any service is made. usageError_ lets the
    // caller tell a mistyped option from a library that failed to load.
    if (!options_.scene.empty() && !library_.hasSymbol(options_.scene)) {
        std::cerr << "frosty-chef: --scene: the clip library has no symbol '" << options_.scene
                  << "'\n";
        usageError_ = true;
        return false;
    }
    platform::Log::line("[library] ", result.symbols, " symbols and ", result.art,
                        " art pieces from ", assetsDir_);
    services_ = std::make_unique<platform::Services>(
        ServicesSetup::configFrom(options_, assetsDir_), clock_);
    framework::SoundPort::install(&steps::MusicController::getInstance());

    std::string rootName = "GameMain";
    std::string consentServer;
    std::ifstream settings(assetsDir_ + "/settings.json");
    if (settings) {
        // With exceptions off, malformed JSON gives a discarded value that is not an object, so
        // the default root name stays and the line below is logged.
        auto doc = nlohmann::json::parse(settings, nullptr, false);
        if (doc.is_object() && doc.contains("root") && doc["root"].is_string()) {
            rootName = doc["root"].get<std::string>();
        } else {
            platform::Log::line("[settings] settings.json has no \"root\"; using ", rootName);
        }
        if (doc.is_object() && doc.contains("consentServer") && doc["consentServer"].is_string()) {
            consentServer = doc["consentServer"].get<std::string>();
        }
    }
    // The option replaces the settings value before the checks below, so an address from either
    // source must pass them.
    if (!options_.consentServer.empty()) {
        consentServer = options_.consentServer;
    }
    if (!consentServer.empty() && !platform::WebAddress::isWeb(consentServer)) {
        platform::Log::line("[settings] the consent server must be an http or https address, not '",
                            platform::WebAddress::forLog(consentServer),
                            "'; the consent defaults apply");
        consentServer.clear();
    }
    if (shortBoot() && !consentServer.empty()) {
        // The short boot asks no one: stored consent as after an earlier run, else the defaults.
        platform::Log::line("[settings] short boot: the consent server is not asked");
        consentServer.clear();
    }
    // Set before the root is created and staged, since its code may run from then on. Empty means
    // no server is asked.
    privacy::PrivacyPolicy::INS().serverAddress = consentServer;
    if (!options_.root.empty()) {
        rootName = options_.root;
    }
    root_ = library_.create(rootName);
    if (!root_) {
        std::cerr << "frosty-chef: the clip library has no root symbol '" << rootName << "'\n";
        return false;
    }
    stage_->addChild(root_);
    // The root has written the first choices; presets go over them.
    StatePreset::apply(options_.state);
    return true;
}

} // namespace app

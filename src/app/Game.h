#pragma once

#include "app/Options.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "reel/ClassRegistry.h"
#include "reel/Clip.h"
#include "reel/Library.h"
#include "reel/Stage.h"

#include <memory>
#include <string>

namespace app {

// Everything one run of the game holds, whichever host drives it: the class registry, the clip
// library, the stage and the root clip.
class Game {
public:
    Game(Options options, const platform::Clock& clock);
    ~Game();

    // Loads the library and puts the root clip on the stage. False (with the errors logged and
    // on stderr) when the library does not load or has no root.
    bool start();
    // Whether start() failed on the command line's values (an unknown --scene symbol).
    bool usageError() const { return usageError_; }
    // --scene or --step: the short boot without consent popups or preloader.
    bool shortBoot() const { return options_.step.has_value() || !options_.scene.empty(); }

    const Options& options() const { return options_; }
    const std::string& assetsDir() const { return assetsDir_; }
    reel::Stage& stage() { return *stage_; }
    reel::Library& library() { return library_; }
    reel::ClassRegistry& registry() { return registry_; }
    // The host's platform services; made by start().
    platform::Services* services() const { return services_.get(); }
    std::shared_ptr<reel::Clip> root() const { return root_; }

    // The assets folder: --assets, else next to the binary (../assets, ../../assets), else the
    // source tree's.
    static std::string findAssets(const std::string& fromOption);

private:
    Options options_;
    const platform::Clock& clock_;
    std::string assetsDir_;
    std::unique_ptr<platform::Services> services_;
    reel::ClassRegistry registry_;
    reel::Library library_{&registry_};
    std::shared_ptr<reel::Stage> stage_;
    std::shared_ptr<reel::Clip> root_;
    bool usageError_ = false;
};

} // namespace app

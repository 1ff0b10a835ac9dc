#pragma once

#include "link/Component.h"
#include "link/IStop.h"
#include "link/MulPickDownHelp.h"
#include "reel/Scheduler.h"

#include <memory>
#include <string>
#include <vector>

namespace links {

// Several items (good_...) onto several targets (tar_..., down_..., mc_...) of the host, any item
// on any target. A name path_a_b looks for the targets inside the host's clip a.b when the host
// has none itself. Each filled target shows its frame 2 (a two-frame target) or turns opaque from
// half transparent; each fill sends PROGRESS_STEP; after the last the host plays on.
class MulPickDownMC : public Component, public IStop {
public:
    ~MulPickDownMC() override;
    void dispose() override;
    std::optional<framework::Gesture> gesture() const override;

    const std::vector<std::string>& targetNames() const { return targets_; }

protected:
    void placed() override;

private:
    bool scan();
    void prepare();
    static bool isTargetName(const std::string& n);

    std::unique_ptr<MulPickDownHelp> help_;
    std::vector<std::string> items_, targets_;
    std::string targetPath_;
    std::weak_ptr<reel::DisplayObject> stage_;
    reel::Scheduler::Handle rescan_ = 0;
};

} // namespace links

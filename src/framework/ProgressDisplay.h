#pragma once

#include "reel/Event.h"

#include <memory>

namespace reel {
class Clip;
}

namespace framework {

// Counts PROGRESS_STEP units of the current step against its singleTotalStep, and shows the
// fraction on the main scene clip's "progressBar" child (its child "bar" is scaled across),
// when the scene has one.
class ProgressDisplay {
public:
    ~ProgressDisplay();

    void attach(std::shared_ptr<reel::Clip> main);
    void detach();
    void startStep(int totalUnits);

    int done() const { return done_; }
    int total() const { return total_; }
    double fraction() const;

private:
    void onProgress(reel::Event& e);
    void show();

    std::weak_ptr<reel::Clip> main_;
    int done_ = 0;
    int total_ = 0;
    bool listening_ = false;
};

} // namespace framework

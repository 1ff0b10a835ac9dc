#pragma once

#include "framework/Message.h"
#include "framework/ProgressDisplay.h"
#include "framework/Step.h"
#include "reel/Listener.h"

#include <memory>
#include <optional>
#include <string>

namespace reel {
class Clip;
}

namespace framework {

class StepFactory;

// Moves the game from step to step on the bus's messages:
//  - NEXT_GAME with an index brings up that step; without data, the step after the current one;
//  - MENU_CHANGE brings up the following step, or the target of a SKIP_STEP sent before it;
//  - SKIP_STEP's data is a step index;
//  - SKIP_GAME marks the current scene as skipped (logged; nothing depends on it).
// Step i is shown on frame i + 1 of the main scene clip. An index past the table comes round to
// step 0, the home step. MENU_CHANGE shows nothing between two scenes.
class StepController {
public:
    StepController() = default;
    ~StepController();
    StepController(const StepController&) = delete;
    StepController& operator=(const StepController&) = delete;

    void start(std::shared_ptr<reel::Clip> main, int stepCount, std::string title,
               StepFactory& factory);
    void stopListening();

    int currentIndex() const { return index_; }
    Step* currentStep() const { return step_.get(); }
    const std::string& currentClass() const { return className_; }
    ProgressDisplay& progress() { return progress_; }

private:
    void onNextGame(reel::Event& e);
    void onMenuChange(reel::Event& e);
    void onSkipStep(reel::Event& e);
    void onSkipGame(reel::Event& e);
    void bringUp(int index);

    std::shared_ptr<reel::Clip> main_;
    StepFactory* factory_ = nullptr;
    int stepCount_ = 0;
    std::string title_;
    int index_ = -1;
    std::string className_;
    std::unique_ptr<Step> step_;
    std::optional<int> skipTarget_;
    std::optional<int> prepared_; // the main clip's frame last made ready
    ProgressDisplay progress_;
};

} // namespace framework

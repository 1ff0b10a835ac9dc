#pragma once

#include "reel/Event.h"
#include "steps/SceneStep.h"

namespace steps {

// The choice of the dessert base among the main scene clip's mc_1 … mc_4. The fourth is shown
// only when the consent store holds an age over 13. A click keeps the choice as "par0" and goes
// on to the next step.
class GameStep1 : public SceneStep {
public:
    static constexpr int kChoices = 4;
    static constexpr int kFourthFromAge = 14;

    GameStep1() : SceneStep("GameStep1") {}
    ~GameStep1() override;
    void play(reel::Clip& main) override;
    void dispose() override;

    // Whether the stored age shows the fourth base (none or unreadable: no).
    static bool fourthShown();

protected:
    std::optional<framework::Gesture> ownGesture() const override;

private:
    void onClick(reel::Event& e);
    void onOver(reel::Event& e);
    void onOut(reel::Event& e);
    void unlisten(bool all);

    bool chosen_ = false;
};

} // namespace steps

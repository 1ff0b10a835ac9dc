#pragma once

#include "reel/Event.h"
#include "steps/SceneStep.h"

namespace steps {

// The bowl and the slices: at "step1" the player chooses one of six bowls (btn_1 … btn_6), kept
// as DataVo::select_bow; then sixteen cuts ("cut1" … "cut16") with the cut sound.
class GameStep6 : public SceneStep {
public:
    static constexpr int kBowls = 6;

    GameStep6() : SceneStep("GameStep6") {}
    ~GameStep6() override;
    void play(reel::Clip& main) override;

protected:
    std::optional<framework::Gesture> ownGesture() const override;

private:
    void chooseBowl();
    void onBowl(reel::Event& e);
    void unlisten();

    bool choosing_ = false;
};

} // namespace steps

#pragma once

#include "reel/Event.h"
#include "steps/SceneStep.h"

namespace steps {

// The final picture: the scene's previews tar_mc_1 … tar_mc_4 show the decoration chosen last
// (tar_mc_3 through its inner "mc"), and the main scene clip's btn_save offers a picture of the
// stage without the screen's three buttons, as "traceImg.jpg", as often as the player likes.
class EndStep : public SceneStep {
public:
    EndStep() : SceneStep("EndStep") {}
    ~EndStep() override;
    void play(reel::Clip& main) override;
    int singleTotalStep() const override { return 0; }
    void dispose() override;

    int saves() const { return saves_; }

protected:
    std::optional<framework::Gesture> ownGesture() const override;

private:
    void onSave(reel::Event& e);
    std::shared_ptr<reel::DisplayObject> saveButton() const;

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool saving_ = false;
    int saves_ = 0;
};

} // namespace steps

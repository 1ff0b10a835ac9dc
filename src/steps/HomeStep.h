#pragma once

#include "reel/Event.h"
#include "steps/SceneStep.h"

namespace steps {

// The title screen: the title animation plays once to its last frame, then the play button
// btnPlay waits. A press shows an interstitial first when ads are supported (sound off and no
// resume panel meanwhile), then starts the game with NEXT_GAME 1.
class HomeStep : public SceneStep {
public:
    HomeStep() : SceneStep("HomeStep") {}
    ~HomeStep() override;
    void play(reel::Clip& main) override;
    int singleTotalStep() const override { return 0; }
    void dispose() override;

protected:
    std::optional<framework::Gesture> ownGesture() const override;

private:
    void titleEnded();
    void onOver(reel::Event& e);
    void onPlay(reel::Event& e);
    void onAdEnded(reel::Event& e);
    void goOn();
    void unlistenAds();
    std::shared_ptr<reel::DisplayObject> playButton() const;

    bool waiting_ = false;
    bool started_ = false;
    bool disposed_ = false;
};

} // namespace steps

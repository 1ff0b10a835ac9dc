#pragma once

#include "reel/Event.h"

#include <memory>
#include <string>

namespace reel {
class Clip;
class DisplayObject;
} // namespace reel

namespace app {

class Game;

// The short boot of --step and --scene. Once the consent boot has settled (stored consent, or
// the defaults), the root skips its preloader and starts the step controller at the step; with a
// scene, the library symbol takes the place of that step's scene clip `stepMC` on the main scene
// clip each time the step's frame comes up, before the step's class plays it.
class SceneStart {
public:
    // The step a scene plays on when no --step is given: the first step left to its scene.
    static constexpr int kSceneStep = 2;

    SceneStart(Game& game, int step, std::string scene);
    ~SceneStart();
    SceneStart(const SceneStart&) = delete;
    SceneStart& operator=(const SceneStart&) = delete;

    // At the start of every tick: starts the step once consent is settled.
    void tick();
    bool started() const { return started_; }
    int step() const { return step_; }

private:
    void onAdded(reel::Event& e);
    void entered(reel::Clip& main, int frame);

    Game& game_;
    int step_;
    std::string scene_;
    bool started_ = false;
    std::weak_ptr<reel::Clip> main_;
    int observer_ = -1;
    std::weak_ptr<reel::DisplayObject> placed_;
};

} // namespace app

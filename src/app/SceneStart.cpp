/*
 * Starts the game at a chosen step and can put a library symbol in place of that step's scene.
 * `tick` waits for the boot, then calls `startAt` once; while that runs, `onAdded` catches the
 * main clip and hangs a frame observer on it. From then on `entered` swaps the scene in and out as
 * frames change.
 */
#include "app/SceneStart.h"

#include "app/Game.h"
#include "platform/Log.h"
#include "reel/Clip.h"
#include "shell/BootUp.h"
#include "shell/GameMain.h"

namespace app {

SceneStart::SceneStart(Game& game, int step, std::string scene)
    : game_(game), step_(step), scene_(std::move(scene)) {}

SceneStart::~SceneStart() {
    // The observer captures `this`, so it must go first; the weak pointer skips a clip that is
    // already gone.
    if (auto main = main_.lock(); main && observer_ >= 0) {
        main->removeFrameObserver(observer_);
    }
    if (auto* root = shell::GameMain::instance()) {
        root->removeEventListener(reel::Event::ADDED,
                                  reel::Listener::of(this, &SceneStart::onAdded));
    }
}

void SceneStart::tick() {
    if (started_) {
        return;
    }
    auto* root = shell::GameMain::instance();
    auto* boot = root != nullptr ? shell::BootUp::instance() : nullptr;
    if (boot == nullptr || !boot->isInit()) {
        return;
    }
    started_ = true;
    if (!scene_.empty()) {
        // Must be in place before `startAt`, as the listener is taken off right after it.
        root->addEventListener(reel::Event::ADDED, reel::Listener::of(this, &SceneStart::onAdded));
    }
    root->startAt(step_);
    root->removeEventListener(reel::Event::ADDED, reel::Listener::of(this, &SceneStart::onAdded));
}

void SceneStart::onAdded(reel::Event& e) {
    auto* root = shell::GameMain::instance();
    auto* clip = dynamic_cast<reel::Clip*>(e.target());
    if (clip == nullptr || root == nullptr || clip->parent() != root || clip->name() != "main" ||
        observer_ >= 0) {
        return;
    }
    main_ = std::static_pointer_cast<reel::Clip>(clip->self());
    observer_ = clip->addFrameObserver([this, clip](int frame) { entered(*clip, frame); });
}

void SceneStart::entered(reel::Clip& main, int frame) {
    auto placed = placed_.lock();
    // Steps count from 0 and frames from 1: step 2 plays on frame 3.
    if (frame != step_ + 1) {
        if (placed && placed->parent() == &main) {
            main.removeChild(*placed);
        }
        placed_.reset();
        return;
    }
    if (placed && placed->parent() == &main) {
        return; // still on the step's frame
    }
    // Created before the old clip is removed, so a failure leaves the step's own scene standing.
    auto scene = game_.library().create(scene_);
    if (!scene) {
        return; // logged by the library
    }
    auto old = main.childByName("stepMC");
    // Without an old clip the scene goes on top; otherwise it takes over the old one's depth and
    // position.
    std::size_t at = main.numChildren();
    if (old) {
        at = static_cast<std::size_t>(main.childIndex(*old));
        scene->setPosition(old->x(), old->y());
        main.removeChild(*old);
    }
    scene->setName("stepMC");
    main.addChildAt(scene, at);
    placed_ = scene;
    platform::Log::line("[scene] ", scene_, " plays as the scene of step ", step_);
}

} // namespace app

#pragma once

#include "framework/Gesture.h"
#include "framework/GestureSource.h"
#include "framework/Step.h"
#include "reel/Point.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace reel {
class Clip;
class DisplayObject;
} // namespace reel

namespace links {
class CutHelp;
}

namespace steps {

class GestureProbe;
class HandIndexHelp;

// What the steps of a scene share: the scene clip `stepMC` of the main scene clip, frame hooks
// that do nothing once the step is gone, guided placements and cuts at labels, sound spans, the
// end of the scene at its last frame, and a probe in the scene that says what the step waits for.
class SceneStep : public framework::Step, public framework::GestureSource {
public:
    explicit SceneStep(std::string name);
    ~SceneStep() override;
    SceneStep(const SceneStep&) = delete;
    SceneStep& operator=(const SceneStep&) = delete;

    int singleTotalStep() const override { return 9; }
    void dispose() override {}
    // What the step waits for now: its first waiting placement's drag, else its own wait; the
    // own wait once the scene has reached its frame labelled "wait", when it has one.
    std::optional<framework::Gesture> gesture() const override;

protected:
    // Stops main unless told not to and takes its stepMC; false (logged when the step needs a
    // scene) when there is none. The probe goes into the scene, else into main.
    bool begin(reel::Clip& main, bool stopMain = true, bool sceneNeeded = true);
    std::shared_ptr<reel::Clip> scene() const { return scene_.lock(); }
    std::shared_ptr<reel::Clip> main() const { return main_.lock(); }
    const std::string& name() const { return name_; }

    // Runs `fn` when the scene reaches `label`, while this step lives.
    void at(const std::string& label, std::function<void()> fn);
    // The same at a frame slot (frame − 1).
    void atSlot(int slot, std::function<void()> fn);
    // Guided placement of goodN on tarN at `label`.
    void place(const std::string& label, int n);
    // At `label`: stop the scene and wait for its cutting tool, with a cut sound or none.
    void cut(const std::string& label, const std::string& sound = {});
    void stopAt(const std::string& label);
    void span(const std::string& sound, const std::string& startLabel, const std::string& endLabel);
    // At the scene's last frame: stop it and send MENU_CHANGE (or NEXT_GAME).
    void endAtLastFrame(bool nextGame = false);

    // What the step itself waits for, beyond its placements; asked by the probe.
    virtual std::optional<framework::Gesture> ownGesture() const { return std::nullopt; }
    // The centre of an object's bounds on the stage, when it is shown on the stage.
    static std::optional<reel::Point> centreOf(const reel::DisplayObject* o);

private:
    // Whether the scene has shown its "wait" frame (or has none); once true, it stays true.
    bool waitReached() const;

    std::string name_;
    std::weak_ptr<reel::Clip> main_;
    std::weak_ptr<reel::Clip> scene_;
    std::shared_ptr<bool> alive_;
    std::vector<std::unique_ptr<HandIndexHelp>> placements_;
    std::unique_ptr<links::CutHelp> cut_;
    std::shared_ptr<GestureProbe> probe_;
    mutable bool waitReached_ = false;
};

} // namespace steps

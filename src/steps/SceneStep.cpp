/*
 * Gives the game's steps their common tools for a scene clip. begin finds stepMC and has to
 * succeed first, because the helpers do nothing while scene_ is empty. at and atSlot hook
 * functions to frames, and cut, stopAt and endAtLastFrame are built on them, while place adds
 * guided placements. gesture, which the probe calls, asks the placements first and then the step
 * itself.
 */
#include "steps/SceneStep.h"

#include "framework/FrameHook.h"
#include "framework/MessageBus.h"
#include "framework/SoundSpan.h"
#include "link/CutHelp.h"
#include "platform/Log.h"
#include "reel/Clip.h"
#include "steps/GestureProbe.h"
#include "steps/HandIndexHelp.h"

namespace steps {

SceneStep::SceneStep(std::string name)
    : name_(std::move(name)), alive_(std::make_shared<bool>(true)) {}

SceneStep::~SceneStep() {
    *alive_ = false;
    // The probe's callback captures this, so it is retired before the step goes.
    if (probe_) {
        probe_->retire();
    }
    for (auto& placement : placements_) {
        placement->dispose();
    }
}

bool SceneStep::begin(reel::Clip& main, bool stopMain, bool sceneNeeded) {
    main_ = std::static_pointer_cast<reel::Clip>(main.self());
    if (stopMain) {
        main.stop();
    }
    auto scene = main.childAs<reel::Clip>("stepMC");
    reel::Container& probeHome = scene ? static_cast<reel::Container&>(*scene) : main;
    // Placed before the scene check, so a main clip without stepMC carries a probe too, although
    // begin then returns false.
    probe_ = GestureProbe::place(probeHome, [this] { return gesture(); });
    if (!scene) {
        if (sceneNeeded) {
            platform::Log::line(
                "[", name_, "] the main scene clip has no stepMC; the skip button is the way on");
        }
        return false;
    }
    scene_ = scene;
    return true;
}

void SceneStep::at(const std::string& label, std::function<void()> fn) {
    auto scene = scene_.lock();
    if (!scene) {
        return;
    }
    // The hook can outlive the step, and fn usually captures it. The weak flag, cleared in the
    // destructor, turns a late call into nothing.
    std::weak_ptr<bool> alive = alive_;
    framework::FrameHook::hook(*scene, label, framework::DeferredAction([alive, fn] {
        if (auto a = alive.lock(); a && *a) {
            fn();
        }
    }));
}

void SceneStep::atSlot(int slot, std::function<void()> fn) {
    auto scene = scene_.lock();
    if (!scene) {
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    framework::FrameHook::hook(*scene, slot, framework::DeferredAction([alive, fn] {
        if (auto a = alive.lock(); a && *a) {
            fn();
        }
    }));
}

void SceneStep::place(const std::string& label, int n) {
    auto scene = scene_.lock();
    if (!scene) {
        return;
    }
    auto help = std::make_unique<HandIndexHelp>();
    // With n = 2 the item is good2 and its target tar2.
    help->setLabelData(*scene, label, "good" + std::to_string(n), "tar" + std::to_string(n));
    placements_.push_back(std::move(help));
}

void SceneStep::cut(const std::string& label, const std::string& sound) {
    at(label, [this, sound] {
        auto scene = scene_.lock();
        if (!scene) {
            return;
        }
        // Made when the first cut label is reached, then given new data for each later cut.
        if (!cut_) {
            cut_ = std::make_unique<links::CutHelp>();
        }
        cut_->setData(*scene, sound);
    });
}

void SceneStep::stopAt(const std::string& label) {
    at(label, [this] {
        if (auto scene = scene_.lock()) {
            scene->stop();
        }
    });
}

void SceneStep::span(const std::string& sound, const std::string& startLabel,
                     const std::string& endLabel) {
    if (auto scene = scene_.lock()) {
        framework::SoundSpan::add(*scene, sound, startLabel, endLabel);
    }
}

void SceneStep::endAtLastFrame(bool nextGame) {
    auto scene = scene_.lock();
    if (!scene) {
        return;
    }
    // The last slot is worked out now: a scene of 50 frames is hooked at slot 49. The scene stops
    // there before the message goes out.
    atSlot(scene->totalFrames() - 1, [this, nextGame] {
        if (auto s = scene_.lock()) {
            s->stop();
        }
        framework::MessageBus::instance().send(nextGame ? framework::Message::NEXT_GAME
                                                        : framework::Message::MENU_CHANGE);
    });
}

std::optional<reel::Point> SceneStep::centreOf(const reel::DisplayObject* o) {
    if (o == nullptr || !o->onStage()) {
        return std::nullopt;
    }
    // An object counts as hidden when any of its ancestors is, even if its own flag says visible.
    for (const reel::DisplayObject* p = o; p != nullptr; p = p->parent()) {
        if (!p->visible()) {
            return std::nullopt;
        }
    }
    reel::Rect b = o->bounds(nullptr);
    if (b.isEmpty()) {
        return std::nullopt;
    }
    return reel::Point{b.x + b.width / 2, b.y + b.height / 2};
}

std::optional<framework::Gesture> SceneStep::gesture() const {
    // Placements are asked in the order they were added, and the first with a gesture wins,
    // whether or not the wait label has been reached.
    for (const auto& placement : placements_) {
        if (auto g = placement->gesture()) {
            return g;
        }
    }
    if (!waitReached()) {
        return std::nullopt;
    }
    return ownGesture();
}

bool SceneStep::waitReached() const {
    // Once reached, it stays reached, even if the scene later goes back to an earlier frame.
    if (waitReached_) {
        return true;
    }
    auto scene = scene_.lock();
    int wait = scene ? scene->frameOf("wait") : 0;
    // Without a scene, or with 0 from frameOf, there is nothing to wait for. The test for 0 comes
    // first, so a null scene is not dereferenced.
    waitReached_ = wait == 0 || scene->currentFrame() >= wait;
    return waitReached_;
}

} // namespace steps

/*
 * Runs one drag-and-drop task: an item is pressed, carried by the PointerCarrier and dropped on a
 * target. setLabelData() defers setData() to a frame; setData() stops the scene and listens for
 * the press, onPress() picks the item up and listens for the release on the stage, and onRelease()
 * either puts the item back for another try or finishes. A hit sends PROGRESS_STEP and then runs
 * the stored end action or plays the target's parent clip. Scene objects are held weakly and
 * locked at each use.
 */
#include "steps/HandIndexHelp.h"

#include "framework/FrameHook.h"
#include "framework/MessageBus.h"
#include "framework/PointerCarrier.h"
#include "platform/Log.h"
#include "reel/Clip.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"
#include "steps/MusicController.h"

namespace steps {

HandIndexHelp::HandIndexHelp() : alive_(std::make_shared<bool>(true)) {}

HandIndexHelp::~HandIndexHelp() {
    dispose();
}

framework::DeferredAction HandIndexHelp::later(reel::Clip& stepMC, const std::string& goodName,
                                               const std::string& targetName,
                                               framework::DeferredAction end) {
    // The action may outlive this helper, so the raw this is used only after the alive token shows
    // that it still exists. The scene is captured weakly, so an action hooked to the clip does not
    // itself keep that clip alive.
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<reel::DisplayObject> scene = stepMC.self();
    return framework::DeferredAction([this, alive, scene, goodName, targetName, end] {
        auto s = scene.lock();
        if (!alive.expired() && s) {
            setData(static_cast<reel::Clip&>(*s), goodName, targetName, end);
        }
    });
}

void HandIndexHelp::setLabelData(reel::Clip& stepMC, const std::string& label,
                                 const std::string& goodName, const std::string& targetName,
                                 framework::DeferredAction end) {
    framework::FrameHook::hook(stepMC, label, later(stepMC, goodName, targetName, std::move(end)));
}

void HandIndexHelp::setLabelData(reel::Clip& stepMC, int slot, const std::string& goodName,
                                 const std::string& targetName, framework::DeferredAction end) {
    framework::FrameHook::hook(stepMC, slot, later(stepMC, goodName, targetName, std::move(end)));
}

void HandIndexHelp::setData(reel::Clip& stepMC, const std::string& goodName,
                            const std::string& targetName, framework::DeferredAction end) {
    // Detaches from the previous item before item_ is replaced; afterwards that item could no
    // longer be reached from here.
    dispose();
    done_ = false;
    stepMC.stop();
    scene_ = stepMC.self();
    end_ = std::move(end);
    auto item = stepMC.childByName(goodName);
    auto target = stepMC.childByName(targetName);
    item_ = item;
    target_ = target;
    shadow_ = stepMC.childByName(goodName + "_shadow");
    // The scene has already been stopped and stays so, with nothing to drag.
    if (!item) {
        platform::Log::line("[HandIndexHelp] no item '", goodName, "' in the scene");
        return;
    }
    if (!target) {
        platform::Log::line("[HandIndexHelp] no target '", targetName, "': every drop misses");
    }
    if (item->isClip()) {
        static_cast<reel::Clip&>(*item).setButtonMode(true);
    }
    item->addEventListener(reel::PointerEvent::DOWN,
                           reel::Listener::of(this, &HandIndexHelp::onPress));
    item->setMouseEnabled(true);
    pressListening_ = true;
    framework::PointerCarrier::instance().expect(*item);
    hints(true);
}

// True shows handsIndex1 and hides handsIndex2, false does the reverse; either may be missing.
void HandIndexHelp::hints(bool pointAtItem) const {
    auto scene = scene_.lock();
    if (!scene) {
        return;
    }
    auto& c = static_cast<reel::Container&>(*scene);
    if (auto h1 = c.childByName("handsIndex1")) {
        h1->setVisible(pointAtItem);
    }
    if (auto h2 = c.childByName("handsIndex2")) {
        h2->setVisible(!pointAtItem);
    }
}

void HandIndexHelp::onPress(reel::Event& /*e*/) {
    auto item = item_.lock();
    if (!item || item->stage() == nullptr) {
        return;
    }
    if (auto shadow = shadow_.lock()) {
        shadow->setVisible(false);
    }
    item->setVisible(false);
    framework::PointerCarrier::instance().attach(*item, "data");
    hints(false);
    MusicController::getInstance().playSound("Tan", 1);
    // A further press before the release must not register the listener again.
    if (!releaseListening_) {
        reel::Stage* stage = item->stage();
        // The release is heard on the stage, since the pointer may be let go away from the item.
        stage->addEventListener(reel::PointerEvent::UP,
                                reel::Listener::of(this, &HandIndexHelp::onRelease));
        stage_ = stage->self();
        releaseListening_ = true;
    }
}

void HandIndexHelp::onRelease(reel::Event& e) {
    if (auto stage = stage_.lock()) {
        stage->removeEventListener(reel::PointerEvent::UP,
                                   reel::Listener::of(this, &HandIndexHelp::onRelease));
    }
    releaseListening_ = false;
    framework::PointerCarrier::instance().detach();
    auto item = item_.lock();
    auto shadow = shadow_.lock();
    // Shadow and item come back before the hit test, so a miss leaves both visible for another
    // try.
    if (shadow) {
        shadow->setVisible(true);
    }
    if (item) {
        item->setVisible(true);
    }
    auto target = target_.lock();
    bool hit = false;
    if (target) {
        // The drop point is tested in the target's own coordinates, in a box that starts at its
        // origin, with the left and top edges excluded. For a target of 100 by 50, (100, 50) hits
        // and (0, 10) misses.
        reel::Point p = target->globalToLocal(static_cast<reel::PointerEvent&>(e).stagePoint());
        hit = p.x > 0 && p.x <= target->width() && p.y > 0 && p.y <= target->height();
    }
    if (!hit || !item) {
        hints(true);
        return;
    }
    // On a hit the item is hidden again and its press listener goes, so the same task cannot
    // finish twice.
    item->setVisible(false);
    item->removeEventListener(reel::PointerEvent::DOWN,
                              reel::Listener::of(this, &HandIndexHelp::onPress));
    pressListening_ = false;
    done_ = true;
    if (auto scene = scene_.lock()) {
        if (auto h2 = static_cast<reel::Container&>(*scene).childByName("handsIndex2")) {
            h2->setVisible(false);
        }
    }
    MusicController::getInstance().playSound("Tan", 1);
    framework::MessageBus::instance().send(framework::Message::PROGRESS_STEP);
    if (end_) {
        // end_ is emptied before the action runs, because the action may call setData() on this
        // helper and store a new end, which clearing afterwards would wipe out.
        auto end = std::move(end_);
        end_.release();
        end.run();
    } else if (auto* holder = target->parent(); holder != nullptr && holder->isClip()) {
        static_cast<reel::Clip*>(holder)->play();
    }
}

// The two flags tell which listeners are attached, so a repeated call does nothing.
void HandIndexHelp::dispose() {
    if (releaseListening_) {
        if (auto stage = stage_.lock()) {
            stage->removeEventListener(reel::PointerEvent::UP,
                                       reel::Listener::of(this, &HandIndexHelp::onRelease));
        }
        releaseListening_ = false;
    }
    if (pressListening_) {
        if (auto item = item_.lock()) {
            item->removeEventListener(reel::PointerEvent::DOWN,
                                      reel::Listener::of(this, &HandIndexHelp::onPress));
        }
        pressListening_ = false;
    }
}

std::optional<framework::Gesture> HandIndexHelp::gesture() const {
    auto item = item_.lock();
    auto target = target_.lock();
    // Nothing is offered while the item is carried, after a hit, or when item or target is off the
    // stage.
    if (!pressListening_ || releaseListening_ || !item || !target || !item->onStage() ||
        !target->onStage()) {
        return std::nullopt;
    }
    reel::Rect b = item->bounds(nullptr);
    // the middle of the box the drop is measured against, which starts at the target's origin
    reel::Point drop = target->localToGlobal({target->width() / 2, target->height() / 2});
    return framework::Gesture::drag({b.x + b.width / 2, b.y + b.height / 2}, drop);
}

} // namespace steps

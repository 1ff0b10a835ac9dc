/*
 * Shows the chosen decorations on the last scene and runs the save button. play() stops the scene,
 * sets each preview to its stored frame and then listens to the button. A click starts a save that
 * may finish later, so saving_ blocks a second one until the callback arrives. The callback checks
 * alive_ before it touches the step.
 */
#include "steps/EndStep.h"

#include "platform/Log.h"
#include "reel/Clip.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"
#include "steps/DataVo.h"
#include "steps/GameStep9.h"
#include "steps/StagePicture.h"
#include "steps/VariantFrame.h"

namespace steps {

// Clearing the flag makes a save that finishes later leave this object alone.
EndStep::~EndStep() {
    *alive_ = false;
    dispose();
}

std::shared_ptr<reel::DisplayObject> EndStep::saveButton() const {
    auto m = main();
    return m ? m->childByName("btn_save") : nullptr;
}

void EndStep::play(reel::Clip& main) {
    begin(main, false);
    if (auto s = scene()) {
        s->stop();
        for (int n = 1; n <= GameStep9::kCategories; ++n) {
            auto target = GameStep9::preview(*s, n);
            // The preview lookup of GameStep9 comes first; the scene's own tar_mc clips serve only
            // when it finds nothing, and only there is the third one opened to its inner mc.
            if (!target) {
                target = s->childAs<reel::Clip>("tar_mc_" + std::to_string(n));
                if (target && n == 3) {
                    target = target->childAs<reel::Clip>("mc");
                }
            }
            // A missing preview is skipped and the rest are still set. A category without a stored
            // choice shows frame 1.
            if (target) {
                std::string key = GameStep9::indexKey(n);
                VariantFrame::show(*target, DataVo::get(key).value_or(1), key);
            }
        }
    }
    auto button = saveButton();
    if (!button) {
        platform::Log::line("[EndStep] the main scene clip has no btn_save");
        return;
    }
    button->addEventListener(reel::PointerEvent::CLICK, reel::Listener::of(this, &EndStep::onSave));
}

// Finds the button again through the main clip, so it does nothing when either is gone and may run
// more than once.
void EndStep::dispose() {
    if (auto button = saveButton()) {
        button->removeEventListener(reel::PointerEvent::CLICK,
                                    reel::Listener::of(this, &EndStep::onSave));
    }
}

void EndStep::onSave(reel::Event&) {
    auto m = main();
    if (!m || m->stage() == nullptr || saving_) {
        return;
    }
    saving_ = true;
    auto hidden = StagePicture::named(*m, {"btn_replay", "btn_save", "btn_more_game", "btnSound"});
    // The callback holds only a weak reference to the flag, which expires with the step, so this
    // is used only while the step lives.
    std::weak_ptr<bool> alive = alive_;
    StagePicture::save(*m->stage(), hidden, [this, alive](const platform::SaveOutcome&) {
        if (auto a = alive.lock(); a && *a) {
            saving_ = false;
            ++saves_;
        }
    });
}

// Offers a tap on the save button until the first save has finished, and nothing while one is
// running.
std::optional<framework::Gesture> EndStep::ownGesture() const {
    if (saves_ > 0 || saving_) {
        return std::nullopt; // the robot saves once; the replay button is the way on
    }
    if (auto p = centreOf(saveButton().get())) {
        return framework::Gesture::tap(*p);
    }
    return std::nullopt;
}

} // namespace steps

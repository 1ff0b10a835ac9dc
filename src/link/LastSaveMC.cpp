/*
 * Waits a moment after placement, finds the host's save button and turns its clicks into picture
 * saves. The delayed lookup, the click listener and the running save each outlive the call that
 * starts them, so dispose withdraws the first two, and the save's callback holds only a weak
 * reference.
 */
#include "link/LastSaveMC.h"

#include "platform/Log.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"
#include "steps/StagePicture.h"

namespace links {

LastSaveMC::~LastSaveMC() {
    dispose();
}

void LastSaveMC::placed() {
    auto* s = stage();
    if (s == nullptr) {
        return;
    }
    stage_ = s->self();
    // A second placement before the delay has run out replaces the pending lookup, so only one is
    // outstanding.
    if (lookup_ != 0) {
        s->scheduler().cancel(lookup_);
    }
    lookup_ = s->scheduler().delay(kLookupMs, [this] {
        // Cleared first, so that a later dispose does not cancel a handle that has already fired.
        lookup_ = 0;
        lookUp();
    });
}

void LastSaveMC::lookUp() {
    auto* h = host();
    auto button = h != nullptr ? h->childByName("btn_save") : nullptr;
    if (!button) {
        platform::Log::line("the btn_save is not exist");
        return;
    }
    button_ = button;
    button->addEventListener(reel::PointerEvent::CLICK,
                             reel::Listener::of(this, &LastSaveMC::onSave));
}

void LastSaveMC::onSave(reel::Event& /*e*/) {
    auto* h = host();
    auto* s = stage();
    if (h == nullptr || s == nullptr || saving_) {
        return; // one picture at a time
    }
    saving_ = true;
    // The callback may come after this component has been destroyed; a weak reference lets it find
    // that out instead of touching a dead object.
    std::weak_ptr<reel::DisplayObject> weak = self();
    steps::StagePicture::save(
        *s,
        steps::StagePicture::named(*h, {"btn_replay", "btn_save", "btn_more_game", "btn_music"}),
        [weak](const platform::SaveOutcome&) {
            // The outcome is ignored: whatever it reports, the button accepts the next click.
            if (auto me = std::static_pointer_cast<LastSaveMC>(weak.lock())) {
                me->saving_ = false;
            }
        });
}

// Can run more than once, from left() and again from the destructor: the handle is zeroed and the
// button reference reset, so a repeat finds nothing to undo. The stage is reached through the
// stored weak reference, and if it is gone there is no scheduler to cancel on.
void LastSaveMC::dispose() {
    if (lookup_ != 0) {
        if (auto s = std::static_pointer_cast<reel::Stage>(stage_.lock())) {
            s->scheduler().cancel(lookup_);
        }
        lookup_ = 0;
    }
    if (auto button = button_.lock()) {
        button->removeEventListener(reel::PointerEvent::CLICK,
                                    reel::Listener::of(this, &LastSaveMC::onSave));
    }
    button_.reset();
}

} // namespace links

/*
 * Holds the host until the pointer has gone from a begin area to an end area, with a mask
 * following it in between. placed() resets the mask, stops the host and listens for moves;
 * onMove() starts the follow at `aa_begin` and ends it at `aa_end`. finish() then hands over,
 * plays the sound and either places the component again or lets the host go on.
 */
#include "link/ArrowMoveEndMC.h"

#include "link/HandOver.h"
#include "link/SyUtils.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"
#include "steps/MusicController.h"

namespace links {

namespace {
// The child of `container` that holds `o`, or nullptr.
const reel::DisplayObject* childHolding(const reel::DisplayObject* o, const reel::Container& c) {
    // Climbs from the event's target to the direct child of `c`, so a shape deep inside `aa_begin`
    // counts as `aa_begin`. For `c` itself or an object outside it, the climb runs out of parents
    // and gives null.
    while (o != nullptr && o->parent() != &c) {
        o = o->parent();
    }
    return o;
}

reel::Point centre(const reel::DisplayObject& o) {
    reel::Rect b = o.bounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}
} // namespace

ArrowMoveEndMC::~ArrowMoveEndMC() {
    listen(false);
}

void ArrowMoveEndMC::attached() {
    Component::attached();
    setAlpha(1);
    setMouseEnabled(true);
    setMouseChildren(true);
}

void ArrowMoveEndMC::placed() {
    // finish() calls placed() again for a repeated move, so a new round has to begin at
    // `aa_begin`.
    begun_ = false;
    if (auto mask = childByName("maskMove")) {
        mask->setPosition(kMaskX, kMaskY);
        // The carried mask never hides the end area from the pointer.
        mask->setMouseEnabled(false);
        if (mask->isContainer()) {
            static_cast<reel::Container&>(*mask).setMouseChildren(false);
        }
    }
    if (auto zone = childByName("maskZone")) {
        // The zone's position and size, in this component's coordinates, become the limits handed
        // to startFollow().
        bounds_ = {zone->x(), zone->y(), zone->width(), zone->height()};
    }
    SyUtils::get_param_by_mc_name(*this);
    if (auto* h = host()) {
        h->stop();
    }
    listen(true);
}

void ArrowMoveEndMC::listen(bool on) {
    if (on) {
        addEventListener(reel::PointerEvent::MOVE,
                         reel::Listener::of(this, &ArrowMoveEndMC::onMove));
    } else {
        removeEventListener(reel::PointerEvent::MOVE,
                            reel::Listener::of(this, &ArrowMoveEndMC::onMove));
    }
    listening_ = on;
}

void ArrowMoveEndMC::onMove(reel::Event& e) {
    const auto* under = childHolding(dynamic_cast<reel::DisplayObject*>(e.target()), *this);
    if (under == nullptr) {
        return;
    }
    auto* s = stage();
    // begun_ enforces the order: reaching `aa_end` first does nothing, and crossing `aa_begin`
    // twice starts only one follow.
    if (under->name() == "aa_begin" && !begun_) {
        begun_ = true;
        if (auto mask = childByName("maskMove"); mask && s != nullptr) {
            s->startFollow(mask, bounds_);
        }
    } else if (under->name() == "aa_end" && begun_) {
        // Must come before finish(), which may place the component again and so add the listener
        // anew; removing it afterwards would leave that round deaf.
        listen(false);
        begun_ = false;
        if (auto mask = childByName("maskMove"); s != nullptr && mask) {
            s->stopFollow(*mask);
        }
        finish();
    }
}

void ArrowMoveEndMC::finish() {
    auto host = hostRef();
    if (!host) {
        return;
    }
    Params params = SyUtils::get_param_by_mc_name(*this);
    bool stays = HandOver::advance(*host, *this);
    // The name's `sound` key picks the sound, with \"Tan\" as the default.
    steps::MusicController::getInstance().play(params.has("sound") ? params.text("sound") : "Tan",
                                               1);
    if (stays) {
        // Another round is due, so the mask goes back to its start and listening resumes.
        placed();
    } else {
        HandOver::playOnUnlessHeld(*host);
    }
}

void ArrowMoveEndMC::left() {
    listen(false);
}

void ArrowMoveEndMC::dispose() {
    listen(false);
}

std::optional<framework::Gesture> ArrowMoveEndMC::gesture() const {
    if (!listening_ || !onStage()) {
        return std::nullopt;
    }
    auto from = childByName("aa_begin");
    auto to = childByName("aa_end");
    if (!from || !to) {
        return std::nullopt;
    }
    // Runs from centre to centre: an area at x 100 with width 40 gives 120.
    return framework::Gesture::drag(centre(*from), centre(*to));
}

} // namespace links

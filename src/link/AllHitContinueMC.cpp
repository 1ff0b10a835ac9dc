/*
 * Holds the host until the pointer has touched a set of rectangles. placed() stops the host, reads
 * the rectangles from its spots clip and starts listening on the stage. onPointer() strikes them
 * off, and when the list is empty it stops listening and plays the host.
 */
#include "link/AllHitContinueMC.h"

#include "platform/Log.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"
#include "steps/DataVo.h"

namespace links {

AllHitContinueMC::~AllHitContinueMC() {
    listen(false);
}

void AllHitContinueMC::placed() {
    auto* h = host();
    if (h == nullptr) {
        return;
    }
    h->stop();
    spots_.clear();
    auto paint = h->childByName("paintHit");
    if (paint && paint->isClip()) {
        auto& clip = static_cast<reel::Clip&>(*paint);
        clip.gotoAndStop(steps::DataVo::get("par8").value_or(1));
        // The clip serves only as a source of rectangles, so it need not be seen.
        clip.setVisible(false);
        // The numbers must run without a gap: with hit_0, hit_1 and hit_3, only the first two
        // count.
        for (int i = 0;; ++i) {
            auto spot = clip.childByName("hit_" + std::to_string(i));
            if (!spot) {
                break;
            }
            // Bounds are taken once, in stage coordinates to match stagePoint(); a spot that moves
            // later is not followed.
            spots_.push_back(spot->bounds(nullptr));
        }
    } else {
        platform::Log::line("AllHitContinueMC: the host has no paintHit clip");
    }
    listen(true);
}

void AllHitContinueMC::listen(bool on) {
    // Switching off uses the remembered stage, because the component may have left it by then.
    auto stage = on && this->stage() != nullptr ? this->stage()->self() : stage_.lock();
    if (!stage) {
        return;
    }
    auto l = reel::Listener::of(this, &AllHitContinueMC::onPointer);
    if (on) {
        stage_ = stage;
        stage->addEventListener(reel::PointerEvent::MOVE, l);
        stage->addEventListener(reel::PointerEvent::DOWN, l);
    } else {
        stage->removeEventListener(reel::PointerEvent::MOVE, l);
        stage->removeEventListener(reel::PointerEvent::DOWN, l);
    }
    listening_ = on;
}

void AllHitContinueMC::onPointer(reel::Event& e) {
    reel::Point p = static_cast<reel::PointerEvent&>(e).stagePoint();
    for (auto it = spots_.begin(); it != spots_.end(); ++it) {
        // The edges do not count: a spot from 100 to 140 is touched at 101 but not at 100.
        if (p.x > it->x && p.x < it->right() && p.y > it->y && p.y < it->bottom()) {
            spots_.erase(it);
            // Needed after erase(), which invalidates the iterator; it also limits each event to
            // one of several overlapping spots.
            break;
        }
    }
    // With no spots from the start, the first move or press ends the wait.
    if (spots_.empty()) {
        listen(false);
        if (auto* h = host()) {
            h->play();
        }
    }
}

void AllHitContinueMC::left() {
    listen(false);
}

void AllHitContinueMC::dispose() {
    listen(false);
}

std::optional<framework::Gesture> AllHitContinueMC::gesture() const {
    if (!listening_ || !onStage()) {
        return std::nullopt;
    }
    std::vector<reel::Point> points;
    for (const auto& r : spots_) {
        points.push_back({r.x + r.width / 2, r.y + r.height / 2});
    }
    if (points.empty()) {
        // With no spots left to aim at, any point will do, so the stage's centre is offered.
        points.push_back({reel::Stage::kWidth / 2, reel::Stage::kHeight / 2});
    }
    return framework::Gesture::touch(std::move(points));
}

} // namespace links

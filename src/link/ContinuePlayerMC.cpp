/*
 * Moves the host on while the player rubs over the component: pointer moves inside its area are
 * counted, and each kMovesPerFrame of them take the host one frame further. setUp() stops the
 * host, finds the hand, the hint and the "bind_" clips, and listens for moves on the stage;
 * onMove() does the work, and leave() undoes it for left() and dispose(). The stage is remembered
 * in stage_, because the listener and the hint timer must still be removed when the component is
 * no longer on it.
 */
#include "link/ContinuePlayerMC.h"

#include "link/HandOver.h"
#include "link/SyUtils.h"
#include "platform/Log.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"
#include "steps/MusicController.h"
#include "steps/ShakeHelp.h"

#include <cmath>

namespace links {

ContinuePlayerMC::~ContinuePlayerMC() {
    // The hint timer's callback captures this, so it must be cancelled before the object goes.
    restHint(false);
    if (auto s = stage_.lock(); s && listening_) {
        s->removeEventListener(reel::PointerEvent::MOVE,
                               reel::Listener::of(this, &ContinuePlayerMC::onMove));
    }
}

void ContinuePlayerMC::placed() {
    setUp();
}

void ContinuePlayerMC::setUp() {
    Params params = SyUtils::get_param_by_name(name());
    // With `die` the component hides itself and sets nothing up: the host is not stopped and no
    // move is heard.
    if (params.has("die")) {
        platform::Log::line("this mc has die");
        setVisible(false);
        return;
    }
    auto* h = host();
    if (h != nullptr) {
        h->stop();
    }
    setButtonMode(false);
    auto* s = stage();
    handBounds_.reset();
    handWaits_ = false;
    if (h != nullptr && s != nullptr) {
        if (auto hand = h->childByName("hands")) {
            hand_ = hand;
            hand->setMouseEnabled(false);
            if (hand->isContainer()) {
                static_cast<reel::Container&>(*hand).setMouseChildren(false);
            }
            // The hand does not follow yet; the first move starts that, which leaves a derived
            // setUp() time to set the bounds.
            handWaits_ = true;
            steps::ShakeHelp::getInstance().setShakeData(hand);
        }
    }
    sound_ = params.has("sound") ? params.text("sound") : std::string();
    if (s != nullptr) {
        stage_ = s->self();
        s->addEventListener(reel::PointerEvent::MOVE,
                            reel::Listener::of(this, &ContinuePlayerMC::onMove));
        listening_ = true;
    }
    // Written as a negated test so that a NaN size is caught too.
    if (!(width() > 0) || !(height() > 0)) {
        platform::Log::line("ContinuePlayerMC ", name(), " has no size; rubbing cannot hit it");
    }
    bound_.clear();
    if (h == nullptr) {
        return;
    }
    hint_ = h->childByName("handsIndex1");
    for (const auto& child : h->children()) {
        if (!child->isClip() || child->name().find("bind_") == std::string::npos) {
            continue;
        }
        platform::Log::line("the bind's name:", child->name());
        auto clip = std::static_pointer_cast<reel::Clip>(child);
        // A clip of one frame may just wrap the animation, so its first child clip with more
        // frames takes its place. From then on it is the inner clip's name that is searched for
        // "visible".
        if (clip->totalFrames() == 1) {
            for (const auto& inner : clip->children()) {
                if (inner->isClip() && static_cast<reel::Clip&>(*inner).totalFrames() > 1) {
                    clip = std::static_pointer_cast<reel::Clip>(inner);
                    break;
                }
            }
        }
        clip->gotoAndStop(1);
        bound_.push_back(clip);
    }
}

bool ContinuePlayerMC::inside(reel::Point stagePoint) const {
    reel::Point p = globalToLocal(stagePoint);
    // The origin is taken as the middle of the area and the edges do not count: a width of 200
    // accepts x between -100 and 100, but not 100 itself.
    double hw = width() / 2, hh = height() / 2;
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x > -hw && p.x < hw && p.y > -hh &&
           p.y < hh;
}

void ContinuePlayerMC::onMove(reel::Event& e) {
    auto& pe = static_cast<reel::PointerEvent&>(e);
    if (handWaits_) {
        // Until the child touches, the hand waits where the scene put it rather than jumping to
        // wherever the pointer was last.
        handWaits_ = false;
        auto hand = hand_.lock();
        if (auto s = std::static_pointer_cast<reel::Stage>(stage_.lock()); s && hand) {
            s->startFollow(hand, handBounds_);
        }
    }
    if (!inside(pe.stagePoint())) {
        // Outside the area only the bound clips with "visible" in their name are hidden; the
        // others keep their frame. The move counter is kept as well, so rubbing resumes where it
        // stopped.
        for (const auto& weak : bound_) {
            if (auto clip = weak.lock();
                clip && clip->name().find("visible") != std::string::npos) {
                clip->setVisible(false);
            }
        }
        return;
    }
    restHint(true);
    if (++counter_ >= kMovesPerFrame) {
        counter_ = 0;
        auto host = hostRef();
        if (host) {
            host->gotoAndStop(host->currentFrame() + 1 > host->totalFrames()
                                  ? host->totalFrames()
                                  : host->currentFrame() + 1);
            auto& music = steps::MusicController::getInstance();
            // The sound is started only when it is not already active, so steady rubbing does not
            // restart it at each frame.
            if (!sound_.empty() && !music.isActive(sound_)) {
                music.play(sound_, 1);
            }
            // The new frame may no longer hold this component. leave() then ends the rubbing and
            // stops a sound started just above, and the host plays on unless something holds it.
            if (!onStage()) {
                platform::Log::line("stage is null");
                leave();
                HandOver::playOnUnlessHeld(*host);
            }
        }
    }
    for (const auto& weak : bound_) {
        auto clip = weak.lock();
        if (!clip) {
            continue;
        }
        // Bound clips step at each move inside the area, not once per host frame, and wrap round:
        // three frames run 1, 2, 3, 1.
        clip->gotoAndStop(clip->currentFrame() >= clip->totalFrames() ? 1
                                                                      : clip->currentFrame() + 1);
        if (clip->name().find("visible") != std::string::npos) {
            clip->setVisible(true);
        }
    }
}

// Called with true, hides the hint and restarts its timer, so it comes back only after kHintRestMs
// without rubbing; called with false, only cancels the timer.
void ContinuePlayerMC::restHint(bool rubbing) {
    auto s = std::static_pointer_cast<reel::Stage>(stage_.lock());
    if (s && hintTimer_ != 0) {
        s->scheduler().cancel(hintTimer_);
    }
    hintTimer_ = 0;
    auto hint = hint_.lock();
    if (!rubbing || !s || !hint) {
        return;
    }
    hint->setVisible(false);
    hintTimer_ = s->scheduler().delay(kHintRestMs, [this] {
        hintTimer_ = 0;
        if (auto h = hint_.lock(); h && listening_) {
            h->setVisible(true);
        }
    });
}

// Can run more than once: the listener is removed only while listening_ is set, and the timer id
// is cleared after cancelling.
void ContinuePlayerMC::leave() {
    // The component may be off the stage by now: the listener sits on the stage it was placed on.
    if (auto s = stage_.lock(); s && listening_) {
        s->removeEventListener(reel::PointerEvent::MOVE,
                               reel::Listener::of(this, &ContinuePlayerMC::onMove));
    }
    restHint(false);
    listening_ = false;
    handWaits_ = false;
    if (auto hand = hand_.lock(); hand && hand->isClip()) {
        static_cast<reel::Clip&>(*hand).stop();
    }
    if (!sound_.empty()) {
        steps::MusicController::getInstance().stop(sound_);
    }
}

void ContinuePlayerMC::left() {
    leave();
}

void ContinuePlayerMC::dispose() {
    leave();
}

std::optional<framework::Gesture> ContinuePlayerMC::gesture() const {
    if (!listening_ || !onStage()) {
        return std::nullopt;
    }
    double w = width(), h = height();
    if (!(w > 0) || !(h > 0)) {
        return std::nullopt;
    }
    reel::Point c = localToGlobal({0, 0});
    // The middle half of the area in each direction, well inside the edges that inside() rejects:
    // a size of 200 by 100 around (300, 200) gives x 250, y 175, width 100 and height 50.
    reel::Rect zone{c.x - w / 4, c.y - h / 4, w / 2, h / 2};
    return framework::Gesture::rub(zone, static_cast<int>(kMovesPerFrame));
}

} // namespace links

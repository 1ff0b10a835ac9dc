/*
 * Connects one step clip to the cutting tool and knife found among its children. setData() stops
 * the clip, arms the tool and listens on the stage for the first pointer press or move; that event
 * starts the knife following. The tool's CUT_DOWN event then ends everything at once and lets the
 * clip play on. The clip, tool and stage are held weakly, so each handler locks them again before
 * use.
 */
#include "link/CutHelp.h"

#include "platform/Log.h"
#include "reel/Clip.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"
#include "steps/IGoodCut.h"

namespace links {

CutHelp::~CutHelp() {
    unlisten();
}

// Switching off also drops `stage_`, so a second call with false finds no stage and returns at
// once.
void CutHelp::listenPointer(bool on) {
    auto stage = stage_.lock();
    if (!stage) {
        return;
    }
    auto l = reel::Listener::of(this, &CutHelp::onPointer);
    for (std::string_view type : {reel::PointerEvent::DOWN, reel::PointerEvent::MOVE}) {
        if (on) {
            stage->addEventListener(type, l);
        } else {
            stage->removeEventListener(type, l);
        }
    }
    if (!on) {
        stage_.reset();
    }
}

void CutHelp::onPointer(reel::Event& /*e*/) {
    // The stage has to be locked before listenPointer(false), which resets `stage_`.
    auto stage = std::static_pointer_cast<reel::Stage>(stage_.lock());
    listenPointer(false);
    auto clip = stepClip_.lock();
    auto knife = clip ? clip->childByName("knif") : nullptr;
    if (stage && knife) {
        stage->startFollow(knife);
    }
}

void CutHelp::unlisten() {
    listenPointer(false);
    if (auto tool = tool_.lock()) {
        if (auto* cut = dynamic_cast<steps::IGoodCut*>(tool.get())) {
            cut->cutEvents().removeEventListener(steps::IGoodCut::CUT_DOWN,
                                                 reel::Listener::of(this, &CutHelp::onCut));
        }
    }
    tool_.reset();
}

void CutHelp::setData(reel::Clip& stepClip, const std::string& cutSound) {
    // A repeated call first lets go of the earlier tool, so its cut cannot play the new clip.
    unlisten();
    stepClip.stop();
    stepClip_ = std::static_pointer_cast<reel::Clip>(stepClip.self());
    steps::IGoodCut* cut = nullptr;
    for (const auto& child : stepClip.children()) {
        if ((cut = dynamic_cast<steps::IGoodCut*>(child.get())) != nullptr) {
            tool_ = child;
            break;
        }
    }
    if (cut == nullptr) {
        platform::Log::line("CutHelp: ", stepClip.name(), " has no cutting tool");
        return;
    }
    cut->cutEvents().addEventListener(steps::IGoodCut::CUT_DOWN,
                                      reel::Listener::of(this, &CutHelp::onCut));
    cut->structInit();
    if (!cutSound.empty()) {
        cut->cutWithMusic(cutSound);
    }
    if (auto knife = stepClip.childByName("knif")) {
        knife->setMouseEnabled(false);
        if (knife->isContainer()) {
            static_cast<reel::Container&>(*knife).setMouseChildren(false);
        }
        if (auto* s = stepClip.stage()) {
            stage_ = s->self();
            listenPointer(true);
        }
    }
}

void CutHelp::onCut(reel::Event& /*e*/) {
    // Pointer listening ends before the follow does; otherwise a later move could start the knife
    // following again after the cut.
    unlisten();
    auto clip = stepClip_.lock();
    if (!clip) {
        return;
    }
    if (auto knife = clip->childByName("knif"); knife && clip->stage() != nullptr) {
        clip->stage()->stopFollow(*knife);
    }
    clip->play();
}

} // namespace links

/*
 * Runs a drag puzzle in which a source fits only targets with the same number at the end of the
 * name. placed() reads the parameters in the component's own name and collects sources and targets
 * from the two containers they give. A press gives the source to the PointerCarrier under its
 * name, and onRelease() reads that name back to pick the target. A three-frame target may play an
 * animation, which watches_ follows to its last frame. checkDone() ends the puzzle once either
 * list is empty, by a message or by playing the host.
 */
#include "link/MulPickOneToOneMC.h"

#include "framework/MessageBus.h"
#include "framework/PointerCarrier.h"
#include "link/HintPair.h"
#include "link/StringUtil.h"
#include "link/SyUtils.h"
#include "platform/Log.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"
#include "steps/DataVo.h"
#include "steps/MusicController.h"

#include <algorithm>
#include <cctype>

namespace links {

namespace {

reel::Clip* asClip(const std::shared_ptr<reel::DisplayObject>& o) {
    return o && o->isClip() ? static_cast<reel::Clip*>(o.get()) : nullptr;
}

// Gives 0 for null or for an object that isn't a clip, so the tests for 2 or 3 frames fail and
// asClip() is safe to follow after they pass.
int framesOf(const std::shared_ptr<reel::DisplayObject>& o) {
    auto* c = asClip(o);
    return c != nullptr ? c->totalFrames() : 0;
}

reel::Point centreOf(const reel::DisplayObject& o) {
    reel::Rect b = o.bounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

} // namespace

MulPickOneToOneMC::~MulPickOneToOneMC() {
    dispose();
}

// Reads the name from its end. For "a_Sou_12" and kind "sou", the number is 12, the word before it
// is "Sou" and the rest is "a_", so it passes. "sou_12" fails because nothing stands before the
// word. The kind must be given in lower case.
bool MulPickOneToOneMC::matches(std::string_view name, std::string_view kind) {
    auto lastCut = name.rfind('_');
    // A name that ends in an underscore has no number and is refused.
    if (lastCut == std::string_view::npos || lastCut + 1 >= name.size()) {
        return false;
    }
    for (char c : name.substr(lastCut + 1)) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    // before the number: "_" kind "_", case ignored
    std::string_view head = name.substr(0, lastCut);
    // One more than the kind, for the underscore before it. This also keeps the subtraction below
    // from wrapping round.
    if (head.size() < kind.size() + 1) {
        return false;
    }
    std::string_view word = head.substr(head.size() - kind.size());
    for (std::size_t i = 0; i < kind.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(word[i])) != kind[i]) {
            return false;
        }
    }
    std::string_view prefix = head.substr(0, head.size() - kind.size());
    if (prefix.empty() || prefix.back() != '_') {
        return false;
    }
    return std::all_of(prefix.begin(), prefix.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
    });
}

// a_sou_3 and b_tar_3 both give 3, which is what makes them a pair. A name without an underscore
// is converted whole.
std::uint32_t MulPickOneToOneMC::typeOf(std::string_view name) {
    auto cut = name.rfind('_');
    return StringUtil::toUint(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

void MulPickOneToOneMC::placed() {
    params_ = SyUtils::get_param_by_name(name());
    auto host = hostRef();
    if (!host) {
        platform::Log::line("[MulPickOneToOneMC] ", name(), " has no host clip; nothing to do");
        return;
    }
    host->stop();
    HintPair::showFirst(*host);
    // A missing container is logged and gives an empty list; the rest of the setup still runs.
    auto collect = [&](const char* key, std::string_view kind) {
        std::vector<std::shared_ptr<reel::DisplayObject>> found;
        auto box = SyUtils::getMcByPath(*host, params_.text(key));
        if (!box || !box->isContainer()) {
            platform::Log::line("[MulPickOneToOneMC] no container at ", key, " '",
                                params_.text(key), "'");
            return found;
        }
        for (const auto& child : static_cast<reel::Container&>(*box).children()) {
            if (child.get() != this && matches(child->name(), kind)) {
                found.push_back(child);
            }
        }
        return found;
    };
    sources_ = collect("spath", "sou");
    targets_ = collect("tpath", "tar");
    for (const auto& s : sources_) {
        // Two-frame sources show frame 1 until they are used and frame 2 afterwards. Sources of
        // other lengths are left as they are.
        if (framesOf(s) == 2) {
            asClip(s)->gotoAndStop(1);
        }
        if (s->isContainer()) {
            auto& c = static_cast<reel::Container&>(*s);
            c.setButtonMode(true);
            c.setMouseChildren(false);
        }
        presses_.addListener(s, std::string(reel::PointerEvent::DOWN),
                             reel::Listener::of(this, &MulPickOneToOneMC::onPress));
        framework::PointerCarrier::instance().expect(*s);
    }
    for (const auto& t : targets_) {
        // Three-frame targets go from 1, empty, through 2, filling, to 3, filled.
        if (framesOf(t) == 3) {
            asClip(t)->gotoAndStop(1);
        }
    }
}

void MulPickOneToOneMC::onPress(reel::Event& e) {
    auto host = hostRef();
    auto* pressed = static_cast<reel::DisplayObject*>(e.currentTarget());
    if (!host || pressed == nullptr || pressed->stage() == nullptr || done_) {
        return;
    }
    reel::Stage* stage = pressed->stage();
    // One release listener per drag, on the stage, so a drop anywhere is heard.
    if (!releaseListening_) {
        stage->addEventListener(reel::PointerEvent::UP,
                                reel::Listener::of(this, &MulPickOneToOneMC::onRelease));
        stage_ = stage->self();
        releaseListening_ = true;
    }
    if (auto shadow = SyUtils::getShadowMC(*host, pressed)) {
        shadow->setVisible(false);
    }
    // The name travels with the carrier and is all that onRelease() uses to learn the number.
    framework::PointerCarrier::instance().attach(*pressed, pressed->name());
    HintPair::showSecond(*host);
    carried_ = pressed->self();
    carried_->setVisible(false);
}

void MulPickOneToOneMC::stopReleaseListener() {
    if (releaseListening_) {
        if (auto s = stage_.lock()) {
            s->removeEventListener(reel::PointerEvent::UP,
                                   reel::Listener::of(this, &MulPickOneToOneMC::onRelease));
        }
        releaseListening_ = false;
    }
}

void MulPickOneToOneMC::onRelease(reel::Event& e) {
    stopReleaseListener();
    auto& carrier = framework::PointerCarrier::instance();
    // Must be read before detach() ends the carry.
    std::string carriedName = carrier.carriedContent();
    carrier.detach();
    auto host = hostRef();
    // Moved out at once, so that each return below leaves nothing marked as carried.
    auto source = std::move(carried_);
    carried_.reset();
    if (!host || !source) {
        return;
    }
    HintPair::showFirst(*host);
    if (auto shadow = SyUtils::getShadowMC(*host, source.get())) {
        shadow->setVisible(true);
    }
    reel::Point p = static_cast<reel::PointerEvent&>(e).stagePoint();
    std::uint32_t type = typeOf(carriedName);
    std::shared_ptr<reel::DisplayObject> target;
    for (auto it = targets_.begin(); it != targets_.end(); ++it) {
        // Both must hold. A target under the pointer with another number is passed over and the
        // search goes on.
        if (typeOf((*it)->name()) == type && (*it)->hitTestPoint(p, true)) {
            target = *it;
            targets_.erase(it);
            break;
        }
    }
    // The source comes back after a hit as well as after a miss.
    source->setVisible(true);
    if (!target) {
        return;
    }
    steps::MusicController::getInstance().playSound("Tan", 1);
    // A target without three frames stays hidden from here on; one with three is shown again
    // below.
    target->setVisible(false);
    bool twoFrameSource = framesOf(source) == 2;
    if (twoFrameSource) {
        asClip(source)->gotoAndStop(2);
    }
    bool waitForAnimation = false;
    if (framesOf(target) == 3) {
        auto* t = asClip(target);
        t->setVisible(true);
        t->gotoAndStop(2);
        auto anim = SyUtils::getRealyMCByMaxFrame(*t, params_.text("innerName", "innerMC"));
        if (anim) {
            // Presses are not blocked during an animation, so several can run at once; each watch
            // pairs an animation with its target.
            watches_.push_back({anim, std::static_pointer_cast<reel::Clip>(target)});
            animations_.addListener(anim, std::string(reel::Event::ENTER_FRAME),
                                    reel::Listener::of(this, &MulPickOneToOneMC::onAnimFrame));
            // Only a two-frame source makes the end check wait for the animation. Otherwise
            // checkDone() runs at once, and again when the animation is over.
            waitForAnimation = twoFrameSource;
        }
    }
    lastSource_ = carriedName;
    // Goes by name, so sources that share the name leave the list together.
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                  [&](const auto& s) { return s->name() == carriedName; }),
                   sources_.end());
    if (!waitForAnimation) {
        checkDone();
    }
}

void MulPickOneToOneMC::onAnimFrame(reel::Event& e) {
    for (auto it = watches_.begin(); it != watches_.end(); ++it) {
        // All animations share this handler; the event's current target tells which watch is
        // meant.
        if (it->anim.get() != e.currentTarget()) {
            continue;
        }
        if (it->anim->currentFrame() < it->anim->totalFrames()) {
            return;
        }
        // A copy, because erase() destroys the entry and its animation and target are still
        // needed.
        Watch w = *it;
        watches_.erase(it);
        animations_.removeListener(w.anim, std::string(reel::Event::ENTER_FRAME),
                                   reel::Listener::of(this, &MulPickOneToOneMC::onAnimFrame));
        w.target->gotoAndStop(3);
        checkDone();
        // The loop can't go on: the iterator is invalid, and checkDone() may have emptied
        // watches_.
        return;
    }
}

void MulPickOneToOneMC::checkDone() {
    // Either list may run out first: three sources and two targets end after two fills.
    if (done_ || (!sources_.empty() && !targets_.empty())) {
        return;
    }
    done_ = true;
    // The value comes from the name of the last source used, the key from this component's name.
    // Nothing is stored if either is absent or the key is empty.
    Params last = SyUtils::get_param_by_name(lastSource_);
    const Value* value = last.first({"param", "par"});
    const Value* key = params_.first({"param", "par"});
    if (value != nullptr && key != nullptr && !key->text().empty()) {
        steps::DataVo::set(key->text(), static_cast<int>(StringUtil::toUint(value->text())));
    }
    // The listeners go before the message is sent or the host plays, so what follows can't bring a
    // press or frame event back here.
    dispose();
    auto& bus = framework::MessageBus::instance();
    // Only one way out is taken: "menu" goes before "next", and the host plays only when neither
    // is given.
    if (params_.has("menu")) {
        bus.send(framework::Message::MENU_CHANGE);
    } else if (params_.has("next")) {
        bus.send(framework::Message::NEXT_GAME);
    } else if (auto host = hostRef()) {
        host->play();
    }
}

void MulPickOneToOneMC::dispose() {
    // Checked before stopReleaseListener() clears the flag, so that a carry cut short also leaves
    // the pointer.
    if (carried_ || releaseListening_) {
        framework::PointerCarrier::instance().detach();
    }
    stopReleaseListener();
    presses_.removeAllListener();
    animations_.removeAllListener();
    watches_.clear();
}

// Offers the first visible source that has a target of its number on the stage; a source without
// one is passed over.
std::optional<framework::Gesture> MulPickOneToOneMC::gesture() const {
    if (done_ || carried_ || !onStage()) {
        return std::nullopt;
    }
    for (const auto& s : sources_) {
        if (!s->onStage() || !s->visible()) {
            continue;
        }
        for (const auto& t : targets_) {
            if (typeOf(t->name()) == typeOf(s->name()) && t->onStage()) {
                return framework::Gesture::drag(centreOf(*s), centreOf(*t));
            }
        }
    }
    return std::nullopt;
}

} // namespace links

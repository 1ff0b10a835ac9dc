/*
 * Runs a paged drag-and-drop choice. Setup reads the parameters from the component's own name and
 * binds the page buttons, and each page turn rebinds the choices of the frame now shown. A press
 * hands the choice to the shared pointer carrier and starts listening for the release on the
 * stage; the release tests the drop target and either stores the number or puts the first hint
 * back. A stored choice takes down the listeners before the host may play on.
 */
#include "link/MulFrameSelectPar.h"

#include "framework/PointerCarrier.h"
#include "link/ChoiceNumber.h"
#include "link/HintPair.h"
#include "link/SyUtils.h"
#include "platform/Log.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"
#include "steps/DataVo.h"

namespace links {

namespace {
reel::Listener of(MulFrameSelectPar* self, void (MulFrameSelectPar::*m)(reel::Event&)) {
    return reel::Listener::of(self, m);
}
// Middle of the object's bounds: x 100 with width 40 gives 120.
reel::Point centre(const reel::DisplayObject& o) {
    reel::Rect b = o.bounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}
} // namespace

MulFrameSelectPar::~MulFrameSelectPar() {
    unlisten();
}

void MulFrameSelectPar::attached() {
    Component::attached();
    // Its pages of choices are what the player sees and presses.
    setAlpha(1);
    setMouseEnabled(true);
    setMouseChildren(true);
    // Frames are pages here, so the clip must not run through them by itself.
    stop();
}

void MulFrameSelectPar::placed() {
    setUp();
}

// Without a `par` there is no key to store under, so the component stays inactive: no listeners,
// and gesture() offers nothing. It is also called again from choose(), and so starts over from the
// first page.
void MulFrameSelectPar::setUp() {
    params_ = SyUtils::get_param_by_name(name());
    if (!params_.has("par")) {
        return;
    }
    active_ = true;
    for (const char* button : {"btn_left", "btn_right"}) {
        auto b = childByName(button);
        if (!b || !b->isContainer()) {
            continue;
        }
        static_cast<reel::Container&>(*b).setButtonMode(true);
        b->addEventListener(reel::PointerEvent::CLICK,
                            of(this, std::string_view(button) == "btn_left"
                                         ? &MulFrameSelectPar::onLeft
                                         : &MulFrameSelectPar::onRight));
    }
    gotoAndStop(1);
    if (auto* h = host()) {
        HintPair::showFirst(*h);
    }
    refresh();
}

void MulFrameSelectPar::onLeft(reel::Event& /*e*/) {
    // Wraps round: with three pages, left from page 1 shows page 3, and right from page 3 shows
    // page 1.
    gotoAndStop(currentFrame() <= 1 ? totalFrames() : currentFrame() - 1);
    refresh();
}

void MulFrameSelectPar::onRight(reel::Event& /*e*/) {
    gotoAndStop(currentFrame() >= totalFrames() ? 1 : currentFrame() + 1);
    refresh();
}

// Must follow every frame change, because the children differ from page to page. The old page's
// listeners go first, so a choice that stays on the stage is not bound twice.
void MulFrameSelectPar::refresh() {
    choices_.removeAllListener();
    for (const auto& child : children()) {
        // The mark may stand anywhere in the name, not only at its start.
        if (!child->isClip() || child->name().find("mc_") == std::string::npos) {
            continue;
        }
        static_cast<reel::Container&>(*child).setButtonMode(true);
        choices_.addListener(child, std::string(reel::PointerEvent::DOWN),
                             of(this, &MulFrameSelectPar::onPress));
        framework::PointerCarrier::instance().expect(*child);
    }
}

void MulFrameSelectPar::onPress(reel::Event& e) {
    auto* choice = dynamic_cast<reel::DisplayObject*>(e.currentTarget());
    auto* s = stage();
    if (choice == nullptr || s == nullptr) {
        return;
    }
    if (auto* h = host()) {
        HintPair::showSecond(*h);
    }
    stage_ = s->self();
    // The release is heard on the stage, since the pointer may be anywhere by then, and only from
    // a press onwards.
    s->addEventListener(reel::PointerEvent::UP, of(this, &MulFrameSelectPar::onRelease));
    framework::PointerCarrier::instance().attach(*choice, choice->name());
    choice->setVisible(false);
    // Remembered so that the release can make the hidden choice visible again.
    carried_ = choice->self();
}

// Found on first need and then cached weakly, so a target that has been destroyed is looked up
// again.
std::shared_ptr<reel::DisplayObject> MulFrameSelectPar::target() {
    if (auto t = target_.lock()) {
        return t;
    }
    auto* h = host();
    if (h == nullptr) {
        return nullptr;
    }
    auto t = SyUtils::get_tar_mc_by_alphaMC(*h, params_.has("tar") ? params_.text("tar") : "tar");
    target_ = t;
    return t;
}

void MulFrameSelectPar::onRelease(reel::Event& e) {
    auto& carrier = framework::PointerCarrier::instance();
    // Read before anything detaches the carrier, as the name is what choose() takes the number
    // from.
    std::string carried = carrier.carriedContent();
    // The choice reappears on its page whether or not the drop hits.
    if (auto c = carried_.lock()) {
        c->setVisible(true);
    }
    carried_.reset();
    if (auto s = stage_.lock()) {
        s->removeEventListener(reel::PointerEvent::UP, of(this, &MulFrameSelectPar::onRelease));
    }
    auto t = target();
    if (!t) {
        platform::Log::line("the tar mc is null");
        carrier.detach();
        return;
    }
    if (t->hitTestPoint(static_cast<reel::PointerEvent&>(e).stagePoint(), true)) {
        platform::Log::line("hitTest");
        choose(carried);
    } else if (auto* h = host()) {
        // A missed drop leaves the page listening, so the player can try again, and the hint
        // returns to what to take.
        HintPair::showFirst(*h);
    }
    carrier.detach();
}

// Stores the number, then tears down, then plays. A name without an underscore stores nothing and
// leaves the component active.
void MulFrameSelectPar::choose(const std::string& carried) {
    if (carried.find('_') == std::string::npos) {
        platform::Log::line("MulFrameSelectPar,this is has the error,the name is not corrent:",
                            carried);
        return;
    }
    std::string key = params_.text("par");
    auto n = static_cast<int>(ChoiceNumber::of(carried));
    steps::DataVo::set(key, n);
    platform::Log::line("the par:", key, " ", n);
    // Comes before play(), because playing may move the host to a frame without this component.
    dispose();
    if (params_.has("play")) {
        // A shared reference keeps the host alive while it plays on.
        if (auto host = hostRef()) {
            host->play();
            // Still there after the host has moved on, so the choice is offered afresh.
            if (onStage()) {
                setUp();
            }
        }
    }
}

void MulFrameSelectPar::dispose() {
    unlisten();
    framework::PointerCarrier::instance().detach();
}

// Split from dispose() so that the destructor drops the listeners without detaching the shared
// carrier, which may by then serve another component.
void MulFrameSelectPar::unlisten() {
    active_ = false;
    for (const char* button : {"btn_left", "btn_right"}) {
        // Both handlers are removed from each button, which spares working out which one it was
        // given.
        if (auto b = childByName(button)) {
            b->removeEventListener(reel::PointerEvent::CLICK, of(this, &MulFrameSelectPar::onLeft));
            b->removeEventListener(reel::PointerEvent::CLICK,
                                   of(this, &MulFrameSelectPar::onRight));
        }
    }
    choices_.removeAllListener();
    if (auto s = stage_.lock()) {
        s->removeEventListener(reel::PointerEvent::UP, of(this, &MulFrameSelectPar::onRelease));
    }
}

std::optional<framework::Gesture> MulFrameSelectPar::gesture() const {
    if (!active_ || !onStage()) {
        return std::nullopt;
    }
    auto* h = host();
    if (h == nullptr) {
        return std::nullopt;
    }
    // Being const, this cannot fill the cache as target() does, so it repeats the lookup until a
    // press has been released.
    auto t = target_.lock();
    if (!t) {
        t = SyUtils::get_tar_mc_by_alphaMC(*h, params_.has("tar") ? params_.text("tar") : "tar");
    }
    if (!t) {
        return std::nullopt;
    }
    // Any item shown may be carried: each is a way to complete the wait.
    std::vector<framework::Gesture> options;
    for (const auto& child : children()) {
        // A choice being carried is hidden, so it is not offered a second time.
        if (child->isClip() && child->visible() && child->name().find("mc_") != std::string::npos) {
            options.push_back(framework::Gesture::drag(centre(*child), centre(*t)));
        }
    }
    if (options.empty()) {
        return std::nullopt;
    }
    return framework::Gesture::anyOf(std::move(options));
}

} // namespace links

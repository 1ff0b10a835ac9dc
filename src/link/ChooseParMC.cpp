/*
 * Lets the player pick one of the host's buttons, stores the number of the pick and then moves the
 * game on. placed() reads the parameters from the instance name, gathers the matching clips into
 * sources_ and listens on each; onTap() ends the choice through dispose() before it stores and
 * acts. sources_ is the shared state: once it is empty, no listener is left to remove and
 * gesture() offers nothing. The clips belong to the host, so they are held weakly.
 */
#include "link/ChooseParMC.h"

#include "framework/Message.h"
#include "framework/MessageBus.h"
#include "link/ChoiceNumber.h"
#include "link/SyUtils.h"
#include "platform/Log.h"
#include "reel/PointerEvent.h"
#include "steps/DataVo.h"
#include "steps/MusicController.h"

namespace links {

ChooseParMC::~ChooseParMC() {
    dispose();
}

void ChooseParMC::placed() {
    if (!name().starts_with("choose_")) {
        return;
    }
    params_ = SyUtils::get_param_by_name(name());
    key_ = params_.text("choose");
    auto* h = host();
    if (h == nullptr) {
        return;
    }
    sources_.clear();
    counts_.clear();
    for (const auto& child : h->children()) {
        const std::string& n = child->name();
        if (!child->isContainer() ||
            !(n.starts_with("sourceMC_") || n.starts_with("btn_") || n.starts_with("mc_"))) {
            continue;
        }
        // A repeated name is only logged; both clips stay tappable and store the same number.
        if (++counts_[n] > 1) {
            platform::Log::line("the sourceMC has repeat name", n);
        }
        sources_.push_back(child);
    }
    // With no buttons the host is not stopped, since no tap could ever move it on.
    if (sources_.empty()) {
        return;
    }
    h->stop();
    for (const auto& weak : sources_) {
        auto source = std::static_pointer_cast<reel::Container>(weak.lock());
        source->addEventListener(reel::PointerEvent::CLICK,
                                 reel::Listener::of(this, &ChooseParMC::onTap));
        source->setButtonMode(true);
        source->setMouseChildren(false);
    }
}

void ChooseParMC::dispose() {
    for (const auto& weak : sources_) {
        if (auto source = weak.lock()) {
            source->removeEventListener(reel::PointerEvent::CLICK,
                                        reel::Listener::of(this, &ChooseParMC::onTap));
        }
    }
    sources_.clear();
}

void ChooseParMC::onTap(reel::Event& e) {
    auto* source = dynamic_cast<reel::DisplayObject*>(e.currentTarget());
    if (source == nullptr) {
        return;
    }
    std::string tapped = source->name();
    // The listeners come off before anything else happens, so a second tap cannot store another
    // number. The name was copied first: a tap on "btn_3" stores 3.
    dispose();
    steps::DataVo::set(key_, static_cast<int>(ChoiceNumber::of(tapped)));
    if (params_.has("sound")) {
        steps::MusicController::getInstance().play(params_.text("sound"), 1);
    }
    auto& bus = framework::MessageBus::instance();
    // The order of these tests is the priority: a name with both `menu` and `play` sends
    // MENU_CHANGE and leaves the host stopped.
    if (params_.has("menuChange") || params_.has("menu")) {
        bus.send(framework::Message::MENU_CHANGE);
    } else if (params_.has("nextGame") || params_.has("next")) {
        bus.send(framework::Message::NEXT_GAME);
    } else if (params_.has("play")) {
        if (auto* h = host()) {
            h->play();
        }
    } else if (params_.has("stepStop")) {
        if (auto* h = host()) {
            h->nextFrame();
        }
    }
}

std::optional<framework::Gesture> ChooseParMC::gesture() const {
    std::vector<reel::Point> points;
    for (const auto& weak : sources_) {
        // Buttons that are hidden or off the stage are left out, so only those that can be tapped
        // are offered.
        if (auto source = weak.lock(); source && source->onStage() && source->visible()) {
            reel::Rect b = source->bounds(nullptr);
            points.push_back({b.x + b.width / 2, b.y + b.height / 2});
        }
    }
    if (points.empty() || !onStage()) {
        return std::nullopt;
    }
    return framework::Gesture::choose(std::move(points));
}

} // namespace links

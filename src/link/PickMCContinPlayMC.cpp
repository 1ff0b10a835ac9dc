/*
 * Lets the player carry one item to its target while the host waits on its frame. placed() runs
 * setUp(), which stops the host, settles the pair number, finds the clips and listens for a press
 * on the item. onPress() puts the item or a hand clip on the shared pointer carrier and listens on
 * the stage for the release; onRelease() takes it off again and either hands over through
 * advance() or leaves the item ready for another try. pressListening_ and carrying_ record which
 * listeners are in place, and stopListening() relies on them to remove the right ones.
 */
#include "link/PickMCContinPlayMC.h"

#include "framework/PointerCarrier.h"
#include "link/AlphaMC.h"
#include "link/HandOver.h"
#include "link/HintPair.h"
#include "link/StringUtil.h"
#include "link/SyUtils.h"
#include "platform/Log.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"
#include "steps/MusicController.h"

#include <map>
#include <vector>

namespace links {

namespace {

void asButton(reel::DisplayObject& o) {
    if (o.isContainer()) {
        auto& c = static_cast<reel::Container&>(o);
        c.setButtonMode(true);
        c.setMouseChildren(false);
    }
}

reel::Point centreOf(const reel::DisplayObject& o) {
    reel::Rect b = o.bounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

} // namespace

PickMCContinPlayMC::~PickMCContinPlayMC() {
    stopListening();
}

void PickMCContinPlayMC::placed() {
    setUp();
}

void PickMCContinPlayMC::left() {
    dispose(); // a carried likeness never outlives the frame that asked for it
}

// Gathers the numbers behind good_ and tar_ from the host's clips, leaving out the component
// itself. A frame without items or without targets returns -1 with empty set, while a lone item
// and target that disagree return -1 with empty clear; setUp() plays the host on in both cases.
int PickMCContinPlayMC::detectPair(const reel::Clip& host, const reel::DisplayObject* self,
                                   bool& empty) {
    std::vector<std::uint32_t> items, targets;
    for (const auto& child : host.children()) {
        if (!child->isClip() || child.get() == self) {
            continue;
        }
        std::string_view n = child->name();
        // A clip named good_<n>_shadow passes this test too, so it adds an entry to items and
        // turns a frame with one item and one target into a vote.
        if (n.starts_with("good_")) {
            items.push_back(StringUtil::toUint(n.substr(5)));
        } else if (n.starts_with("tar_")) {
            targets.push_back(StringUtil::toUint(n.substr(4)));
        }
    }
    empty = items.empty() || targets.empty();
    if (empty) {
        return -1;
    }
    // One of each needs no vote: good_3 with tar_3 gives 3, good_3 with tar_4 gives -1.
    if (items.size() == 1 && targets.size() == 1) {
        return items[0] == targets[0] ? static_cast<int>(items[0]) : -1;
    }
    // The number carried by most names wins, so one with both an item and a target beats a lone
    // item or target; on a tie the smallest number.
    std::map<std::uint32_t, int> counts;
    for (auto v : items) {
        ++counts[v];
    }
    for (auto v : targets) {
        ++counts[v];
    }
    std::uint32_t best = 0;
    int bestCount = 0;
    // The map runs in ascending order and only a strictly higher count replaces the best, which is
    // what settles ties. good_2, good_5 and tar_5 count 1 for 2 and 2 for 5, so 5 is returned;
    // good_1, good_2 and tar_3 count 1 each, so 1 is returned.
    for (const auto& [v, c] : counts) {
        if (c > bestCount) {
            best = v;
            bestCount = c;
        }
    }
    return static_cast<int>(best);
}

void PickMCContinPlayMC::setUp() {
    auto host = hostRef();
    if (!host) {
        platform::Log::line("[PickMCContinPlayMC] ", name(), " has no host clip; nothing to do");
        return;
    }
    host->stop();
    HintPair::showFirst(*host);
    params_ = SyUtils::get_param_by_name(name());
    // Once set, the pair number is kept for the life of the component: when advance() runs setUp()
    // again, the new frame is searched for clips with the same number. A failed detection leaves
    // pairSet_ false, so a later run tries again.
    if (!pairSet_) {
        if (const Value* v = params_.first({"suffix", "fix"})) {
            pair_ = v->toInt();
            pairSet_ = true;
        }
    }
    if (!pairSet_) {
        bool empty = false;
        pair_ = detectPair(*host, this, empty);
        if (empty) {
            host->play();
            return;
        }
        pairSet_ = pair_ >= 0;
    }
    platform::Log::line("now suffix:", pair_);
    if (!pairSet_) {
        platform::Log::line(".....PickMCContinPlayMC..................the suffix_is -1");
        host->play();
        return;
    }
    std::string n = std::to_string(pair_);
    // A component is never its own partner (its name may look like one).
    auto other = [this](std::shared_ptr<reel::DisplayObject> o) {
        return o.get() == this ? nullptr : o;
    };
    item_ = other(host->childByName("good_" + n));
    target_ = other(host->childByName("tar_" + n));
    shadow_ = other(host->childByName("good_" + n + "_shadow"));
    if (!target_) {
        target_ = SyUtils::getFirstAlphaMC(*host);
    }
    // noShadow turns off only this search; a clip named good_<n>_shadow was already taken above
    // and is still used.
    if (!shadow_ && !params_.has("noShadow")) {
        shadow_ = other(SyUtils::getShadowMC(*host, item_.get()));
    }
    if (!item_) {
        item_ = other(SyUtils::get_first_mc_by_prefix(*host, "good_" + n));
    }
    if (!item_) {
        platform::Log::line("the goodMC is null");
        return;
    }
    if (!target_) {
        target_ = other(host->childByName("innerMC"));
    }
    if (!target_) {
        target_ = SyUtils::getFirstAlphaMC(*host);
    }
    // A missing target does not end the set-up, because onPress() looks for one once more.
    if (!target_) {
        platform::Log::line("the m_tarMC is null,need mc's name:tar_", pair_);
    }
    if (!shadow_) {
        platform::Log::line("the m_shadowMC is null");
    }
    asButton(*item_);
    if (target_) {
        asButton(*target_);
    }
    item_->addEventListener(reel::PointerEvent::DOWN,
                            reel::Listener::of(this, &PickMCContinPlayMC::onPress));
    pressListening_ = true;
    auto& carrier = framework::PointerCarrier::instance();
    // With a hand clip the carrier is told of the hand instead of the item. The hand stays hidden
    // and deaf to the mouse, so it cannot take the press meant for the item.
    if (auto hand = handClip()) {
        carrier.expect(*hand);
        hand->setVisible(false);
        hand->setMouseEnabled(false);
        if (hand->isContainer()) {
            static_cast<reel::Container&>(*hand).setMouseChildren(false);
        }
    } else {
        carrier.expect(*item_);
    }
}

std::shared_ptr<reel::DisplayObject> PickMCContinPlayMC::handClip() const {
    if (!params_.has("hands")) {
        return nullptr;
    }
    reel::Clip* h = host();
    return h != nullptr ? h->childByName(params_.text("hands")) : nullptr;
}

void PickMCContinPlayMC::onPress(reel::Event& /*e*/) {
    auto host = hostRef();
    if (!host || !item_ || !onStage()) {
        return;
    }
    if (shadow_) {
        shadow_->setVisible(false);
    }
    item_->setVisible(false);
    bool lockOrigin = params_.has("lockOrign") || params_.has("lockO");
    auto& carrier = framework::PointerCarrier::instance();
    // The hand is visible only for the length of the attach call and hidden again straight after,
    // as setUp() left it.
    if (auto hand = params_.has("hands") ? handClip() : nullptr) {
        hand->setVisible(true);
        carrier.attach(*hand, "data", true, lockOrigin);
        hand->setVisible(false);
    } else {
        carrier.attach(*item_, "data", false, lockOrigin);
    }
    HintPair::showSecond(*host);
    steps::MusicController::getInstance().playSound("Tan", 1);
    // A second press before a release must not register a second UP listener. The stage is
    // remembered, weakly, so that the listener can be removed from that same stage even after the
    // component has left it.
    if (!carrying_) {
        stage()->addEventListener(reel::PointerEvent::UP,
                                  reel::Listener::of(this, &PickMCContinPlayMC::onRelease));
        stage_ = stage()->self();
        carrying_ = true;
    }
    // Last attempt at a target that setUp() did not find; as there, the component itself does not
    // count.
    if (!target_) {
        target_ = SyUtils::get_tar_mc_by_alphaMC(*host, "tar_" + std::to_string(pair_));
        if (target_.get() == this) {
            target_.reset();
        }
    }
}

// The listener, the carrier, the shadow, the item and the hand are first put back as they were
// before the press, whether or not the drop hits. A hit then hides the item again and stops
// listening for presses; a miss leaves it ready and shows the first hint.
void PickMCContinPlayMC::onRelease(reel::Event& e) {
    auto stage = stage_.lock();
    if (stage) {
        stage->removeEventListener(reel::PointerEvent::UP,
                                   reel::Listener::of(this, &PickMCContinPlayMC::onRelease));
    }
    carrying_ = false;
    framework::PointerCarrier::instance().detach();
    if (shadow_) {
        shadow_->setVisible(true);
    }
    if (item_) {
        item_->setVisible(true);
    }
    if (auto hand = handClip()) {
        hand->setVisible(false);
    }
    auto host = hostRef();
    if (!host) {
        return;
    }
    auto point = static_cast<reel::PointerEvent&>(e).stagePoint();
    if (target_ && target_->hitTestPoint(point, true)) {
        item_->setVisible(false);
        item_->removeEventListener(reel::PointerEvent::DOWN,
                                   reel::Listener::of(this, &PickMCContinPlayMC::onPress));
        pressListening_ = false;
        if (auto second = host->childByName("handsIndex2")) {
            second->setVisible(false);
        }
        auto& music = steps::MusicController::getInstance();
        music.playSound("Tan", 1);
        // This sound comes on top of the drop sound, and sound wins over ns when both keys are
        // given.
        if (const Value* s = params_.first({"sound", "ns"})) {
            music.playSound(s->text(), 1);
        }
        advance();
    } else {
        HintPair::showFirst(*host);
    }
}

// Called from onRelease() after its host check. When the hand-over succeeds and fresh is given,
// setUp() runs again for the frame now showing; otherwise the component stays without a press
// listener. When it fails, listeners are dropped before the host is played on.
void PickMCContinPlayMC::advance() {
    auto host = hostRef();
    if (HandOver::advance(*host, *this)) {
        if (params_.has("fresh")) {
            // setUp() reassigns item_, so the old one is kept for comparison: if the new frame has
            // the very same object, it is still hidden from the drop and has to be shown.
            auto served = item_;
            setUp();
            if (served && served == item_) {
                item_->setVisible(true); // the same item, to be dropped again
            }
        }
        return;
    }
    platform::Log::line("stage is null");
    dispose();
    HandOver::playOnUnlessHeld(*host);
}

void PickMCContinPlayMC::stopListening() {
    if (carrying_) {
        if (auto stage = stage_.lock()) {
            stage->removeEventListener(reel::PointerEvent::UP,
                                       reel::Listener::of(this, &PickMCContinPlayMC::onRelease));
        }
        carrying_ = false;
    }
    if (pressListening_ && item_) {
        item_->removeEventListener(reel::PointerEvent::DOWN,
                                   reel::Listener::of(this, &PickMCContinPlayMC::onPress));
    }
    pressListening_ = false;
}

void PickMCContinPlayMC::dispose() {
    // The carrier is shared, so it is emptied only if this component is carrying. This has to come
    // before stopListening(), which clears carrying_.
    if (carrying_) {
        framework::PointerCarrier::instance().detach();
    }
    stopListening();
}

std::optional<framework::Gesture> PickMCContinPlayMC::gesture() const {
    // A drag is offered only while the item waits to be picked up and both ends are known. A
    // target that is found only at the press yields no gesture before that press.
    if (!pressListening_ || carrying_ || !item_ || !target_ || !onStage()) {
        return std::nullopt;
    }
    return framework::Gesture::drag(centreOf(*item_), centreOf(*target_));
}

} // namespace links

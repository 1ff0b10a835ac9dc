/*
 * Stops the scene at "step1" until a bowl button is clicked, then lets it run on through the cuts.
 * chooseBowl() attaches onBowl() to the buttons, and onBowl() detaches them, stores the number and
 * restarts the scene. choosing_ is true between the two and decides whether ownGesture() offers
 * the bowls.
 */
#include "steps/GameStep6.h"

#include "platform/Log.h"
#include "reel/Clip.h"
#include "reel/PointerEvent.h"
#include "steps/DataVo.h"

#include <string>

namespace steps {

// The listeners hold this step's pointer, so they must go before it does.
GameStep6::~GameStep6() {
    unlisten();
}

void GameStep6::play(reel::Clip& main) {
    if (!begin(main)) {
        return;
    }
    endAtLastFrame();
    at("step1", [this] { chooseBowl(); });
    for (int n = 1; n <= 16; ++n) {
        cut("cut" + std::to_string(n), "QIE");
    }
}

void GameStep6::chooseBowl() {
    auto s = scene();
    if (!s) {
        return;
    }
    s->stop();
    int found = 0;
    for (int n = 1; n <= kBowls; ++n) {
        if (auto button = s->childByName("btn_" + std::to_string(n))) {
            button->addEventListener(reel::PointerEvent::CLICK,
                                     reel::Listener::of(this, &GameStep6::onBowl));
            ++found;
        }
    }
    // Set even when no button was found; ownGesture() then collects no bowls and returns nothing.
    choosing_ = true;
    if (found == 0) {
        platform::Log::line("[GameStep6] the scene has no bowl buttons btn_1 … btn_6; the skip "
                            "button is the way on");
    }
}

void GameStep6::unlisten() {
    auto s = scene();
    if (!s) {
        return;
    }
    for (int n = 1; n <= kBowls; ++n) {
        if (auto button = s->childByName("btn_" + std::to_string(n))) {
            button->removeEventListener(reel::PointerEvent::CLICK,
                                        reel::Listener::of(this, &GameStep6::onBowl));
        }
    }
}

void GameStep6::onBowl(reel::Event& e) {
    auto* button = dynamic_cast<reel::DisplayObject*>(e.currentTarget());
    // back() on an empty name would be undefined.
    if (button == nullptr || button->name().empty()) {
        return;
    }
    // Detached before the scene plays on, so a later click cannot change the bowl.
    unlisten();
    choosing_ = false;
    // The last character is the number: "btn_4" gives '4' - '0' = 4. This holds while kBowls stays
    // below 10.
    int bowl = button->name().back() - '0';
    DataVo::select_bow() = bowl;
    platform::Log::line("[GameStep6] bowl ", bowl);
    if (auto s = scene()) {
        s->play();
    }
}

std::optional<framework::Gesture> GameStep6::ownGesture() const {
    if (!choosing_) {
        return std::nullopt;
    }
    auto s = scene();
    std::vector<reel::Point> bowls;
    for (int n = 1; s && n <= kBowls; ++n) {
        if (auto at = centreOf(s->childByName("btn_" + std::to_string(n)).get())) {
            bowls.push_back(*at);
        }
    }
    if (bowls.empty()) {
        return std::nullopt;
    }
    return framework::Gesture::choose(std::move(bowls));
}

} // namespace steps

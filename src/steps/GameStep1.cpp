/*
 * Offers the bases as buttons and turns one click into a stored number. play() looks up the
 * choices by name and attaches click and hover listeners; onClick() stores the base under "par0"
 * and sends NEXT_GAME. ownGesture() offers the choices' centres until chosen_ is set. Detaching
 * runs through unlisten(), for clicks alone after a choice and for hover as well on disposal.
 */
#include "steps/GameStep1.h"

#include "framework/MessageBus.h"
#include "platform/Log.h"
#include "privacy/PrivacyPolicy.h"
#include "reel/Clip.h"
#include "reel/PointerEvent.h"
#include "steps/DataVo.h"

#include <cmath>
#include <string>

namespace steps {

namespace {
std::string choiceName(int n) {
    return "mc_" + std::to_string(n);
}
} // namespace

// The listeners hold this step's pointer, so they must be gone before it is destroyed; the base
// class part is still alive at this point.
GameStep1::~GameStep1() {
    dispose();
}

bool GameStep1::fourthShown() {
    privacy::Value age = privacy::PrivacyPolicy::INS().getGlobalValue("int_age");
    if (age.isNull()) {
        return false;
    }
    double years = age.toNumber();
    // NaN > 13 would be false as well, so this branch matters for its log line.
    if (std::isnan(years)) {
        platform::Log::line("[GameStep1] the stored age '", age.text(),
                            "' is unreadable; three bases are shown");
        return false;
    }
    // Strictly above 13: 13 gives false, 14 gives true.
    return years > 13;
}

void GameStep1::play(reel::Clip& main) {
    begin(main, true, false); // the choices are the main scene clip's own children
    bool fourth = fourthShown();
    int found = 0;
    for (int n = 1; n <= kChoices; ++n) {
        auto choice = main.childAs<reel::Clip>(choiceName(n));
        if (!choice) {
            continue;
        }
        ++found;
        choice->gotoAndStop(1);
        choice->setButtonMode(true);
        choice->setMouseChildren(false);
        choice->addEventListener(reel::PointerEvent::CLICK,
                                 reel::Listener::of(this, &GameStep1::onClick));
        choice->addEventListener(reel::PointerEvent::OVER,
                                 reel::Listener::of(this, &GameStep1::onOver));
        choice->addEventListener(reel::PointerEvent::OUT,
                                 reel::Listener::of(this, &GameStep1::onOut));
        // Choices 1 to 3 show regardless of age; the fourth gets its listeners too and is merely
        // hidden.
        choice->setVisible(n < kChoices || fourth);
    }
    if (found == 0) {
        platform::Log::line("[GameStep1] the main scene clip has no base choices mc_1 … mc_4; "
                            "the skip button is the way on");
    }
}

// With all false the hover listeners stay attached until dispose(). Choices missing from the clip
// are skipped.
void GameStep1::unlisten(bool all) {
    auto m = main();
    if (!m) {
        return;
    }
    for (int n = 1; n <= kChoices; ++n) {
        auto choice = m->childByName(choiceName(n));
        if (!choice) {
            continue;
        }
        choice->removeEventListener(reel::PointerEvent::CLICK,
                                    reel::Listener::of(this, &GameStep1::onClick));
        if (all) {
            choice->removeEventListener(reel::PointerEvent::OVER,
                                        reel::Listener::of(this, &GameStep1::onOver));
            choice->removeEventListener(reel::PointerEvent::OUT,
                                        reel::Listener::of(this, &GameStep1::onOut));
        }
    }
}

void GameStep1::dispose() {
    unlisten(true);
}

void GameStep1::onOver(reel::Event& e) {
    if (auto* choice = dynamic_cast<reel::Clip*>(e.currentTarget())) {
        choice->gotoAndStop(2);
    }
}

void GameStep1::onOut(reel::Event& e) {
    if (auto* choice = dynamic_cast<reel::Clip*>(e.currentTarget())) {
        choice->gotoAndStop(1);
    }
}

void GameStep1::onClick(reel::Event& e) {
    auto* choice = dynamic_cast<reel::Clip*>(e.currentTarget());
    if (choice == nullptr) {
        return;
    }
    // Comes first so that a second click cannot store another base or send NEXT_GAME twice.
    unlisten(false);
    chosen_ = true;
    choice->gotoAndStop(2);
    // Drops the three characters of "mc_", so "mc_3" gives 3.
    int base = std::atoi(choice->name().substr(3).c_str());
    DataVo::set("par0", base);
    platform::Log::line("[GameStep1] base ", base);
    framework::MessageBus::instance().send(framework::Message::NEXT_GAME);
}

// Nothing is offered after a choice, without a main clip, or when no choice yields a centre.
std::optional<framework::Gesture> GameStep1::ownGesture() const {
    auto m = main();
    if (chosen_ || !m) {
        return std::nullopt;
    }
    std::vector<reel::Point> choices;
    for (int n = 1; n <= kChoices; ++n) {
        if (auto at = centreOf(m->childByName(choiceName(n)).get())) {
            choices.push_back(*at);
        }
    }
    if (choices.empty()) {
        return std::nullopt;
    }
    return framework::Gesture::choose(std::move(choices));
}

} // namespace steps

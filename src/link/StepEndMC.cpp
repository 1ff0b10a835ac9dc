/*
 * Halts the host first, then reads the instance name's parameters and sends one or two messages on
 * the shared bus. A name with no known key still ends the scene through MENU_CHANGE.
 */
#include "link/StepEndMC.h"

#include "framework/MessageBus.h"
#include "link/SyUtils.h"

namespace links {

namespace {

framework::Message::Data asData(const Value& v) {
    if (v.isInt()) {
        return v.toInt();
    }
    if (v.isReal()) {
        return v.toReal();
    }
    if (v.isBool()) {
        return v.truthy();
    }
    return v.text();
}

} // namespace

void StepEndMC::placed() {
    if (auto* h = host()) {
        h->stop();
    }
    Params p = SyUtils::get_param_by_name(name());
    auto& bus = framework::MessageBus::instance();
    using framework::Message;
    if (p.has("menuChange") || p.has("menu")) {
        bus.send(Message::MENU_CHANGE);
    } else if (p.has("nextGame") || p.has("next")) {
        bus.send(Message::NEXT_GAME);
    } else if (const Value* target = p.find("gotoMenu")) {
        // The target goes out before the menu change: `gotoMenu_3` sends SKIP_STEP with the
        // integer 3, then MENU_CHANGE.
        bus.send(Message::SKIP_STEP, asData(*target));
        bus.send(Message::MENU_CHANGE);
    } else if (p.first({"nextVisible", "vi", "visible", "nv", "vn"}) != nullptr) {
        bus.send(Message::VISIBLE_NEXT, true);
    } else {
        bus.send(Message::MENU_CHANGE);
    }
}

} // namespace links

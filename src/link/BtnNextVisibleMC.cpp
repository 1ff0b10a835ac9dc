/*
 * Turns the parameters in the component's instance name into one VISIBLE_NEXT message when it
 * joins the stage; without `next` it does nothing, and a `stop` is then ignored too.
 */
#include "link/BtnNextVisibleMC.h"

#include "framework/MessageBus.h"
#include "link/SyUtils.h"

namespace links {

void BtnNextVisibleMC::attached() {
    Component::attached();
    setVisible(false);
}

void BtnNextVisibleMC::placed() {
    Params p = SyUtils::get_param_by_name(name());
    const Value* next = p.find("next");
    if (next == nullptr) {
        return;
    }
    if (p.has("stop")) {
        if (auto* h = host()) {
            h->stop();
        }
    }
    // The value keeps its own type because the receiving button tells a bool from a number.
    framework::Message::Data data;
    if (next->isBool()) {
        data = next->truthy();
    } else if (next->isInt()) {
        data = next->toInt();
    } else if (next->isReal()) {
        data = next->toReal();
    } else {
        data = next->text();
    }
    framework::MessageBus::instance().send(framework::Message::VISIBLE_NEXT, data);
}

} // namespace links

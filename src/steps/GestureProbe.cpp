/*
 * Adds a named object to a container and answers gesture() through the stored function until
 * retire() clears it.
 */
#include "steps/GestureProbe.h"

#include "reel/Container.h"

namespace steps {

std::shared_ptr<GestureProbe> GestureProbe::place(reel::Container& into, Ask ask) {
    auto probe = std::make_shared<GestureProbe>();
    probe->setName(kName);
    probe->setMouseEnabled(false);
    probe->ask_ = std::move(ask);
    into.addChild(probe);
    return probe;
}

void GestureProbe::retire() {
    // Cleared first, so a probe still held elsewhere answers nothing.
    ask_ = nullptr;
    if (auto* p = parent()) {
        p->removeChild(*this);
    }
}

std::optional<framework::Gesture> GestureProbe::gesture() const {
    if (!ask_ || !onStage()) {
        return std::nullopt;
    }
    return ask_();
}

} // namespace steps

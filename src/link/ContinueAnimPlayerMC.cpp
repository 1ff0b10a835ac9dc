/*
 * Limits the rubbing hand to the rectangle of the host's `zone` clip; the base set-up has to run
 * first, since it finds the hand and clears earlier bounds.
 */
#include "link/ContinueAnimPlayerMC.h"

#include "reel/Stage.h"

namespace links {

void ContinueAnimPlayerMC::setUp() {
    ContinuePlayerMC::setUp();
    auto* h = host();
    auto zone = h != nullptr ? h->childByName("zone") : nullptr;
    auto hand = this->hand();
    if (!zone || !hand) {
        return;
    }
    setHandBounds(reel::Rect{zone->x(), zone->y(), zone->width(), zone->height()});
}

} // namespace links

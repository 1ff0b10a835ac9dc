#include "link/ContinueAnimPlayerMC.h"

#include "reel/Stage.h"

namespace links {

void ContinueAnimPlayerMC::setUp() {
    ContinuePlayerMC::setUp();
    auto* h = host();
    auto zone = h != nullptr ? h->childByName("zone") : nullptr;
    auto hand = this->hand();
    auto* s = stage();
    if (!zone || !hand || s == nullptr) {
        return;
    }
    s->startFollow(hand, reel::Rect{zone->x(), zone->y(), zone->width(), zone->height()});
}

} // namespace links

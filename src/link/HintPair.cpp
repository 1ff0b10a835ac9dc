/*
 * Switches a host between its two hints by name, looking both up afresh on each call, so it keeps
 * no references to them.
 */
#include "link/HintPair.h"

#include "reel/Container.h"

namespace links {

namespace {

// The fallback is decided for each hint separately, so a host may pair handsIndex1 with tip2. Null
// when neither name exists.
std::shared_ptr<reel::DisplayObject> hint(const reel::Container& host, int which) {
    auto h = host.childByName(which == 1 ? "handsIndex1" : "handsIndex2");
    return h ? h : host.childByName(which == 1 ? "tip1" : "tip2");
}

void show(const reel::Container& host, int which) {
    if (auto shown = hint(host, which)) {
        shown->setVisible(true);
    }
    if (auto hidden = hint(host, which == 1 ? 2 : 1)) {
        hidden->setVisible(false);
    }
}

} // namespace

void HintPair::showFirst(const reel::Container& host) {
    show(host, 1);
}

void HintPair::showSecond(const reel::Container& host) {
    show(host, 2);
}

} // namespace links

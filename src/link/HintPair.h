#pragma once

namespace reel {
class Container;
}

namespace links {

// The host's two hints: the first (handsIndex1, else tip1) points at what to take, the second
// (handsIndex2, else tip2) at where to drop it. Showing one hides the other; a missing hint is
// skipped.
class HintPair {
public:
    static void showFirst(const reel::Container& host);
    static void showSecond(const reel::Container& host);
};

} // namespace links

/*
 * Counts the quads in a frame's list; layer pushes and pops are left out.
 */
#include "reel/render/DrawList.h"

#include <algorithm>

namespace reel::render {

std::size_t DrawList::quads() const {
    return static_cast<std::size_t>(std::count_if(
        ops.begin(), ops.end(), [](const DrawOp& o) { return o.kind == DrawOp::Kind::Quad; }));
}

} // namespace reel::render

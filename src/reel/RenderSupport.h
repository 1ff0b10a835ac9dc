#pragma once

#include "reel/Point.h"

namespace reel {

class Art;

// What the display list asks of the renderer, which fills it in: the core itself rasterises
// nothing. A stage holds one (see Stage::setRenderSupport); without one, art is hit by its
// bounds.
class RenderSupport {
public:
    RenderSupport() = default;
    virtual ~RenderSupport() = default;
    RenderSupport(const RenderSupport&) = delete;
    RenderSupport& operator=(const RenderSupport&) = delete;

    // Does the drawn art cover a point of its own space (viewBox units)? Art that cannot be
    // drawn covers nothing.
    virtual bool artCovers(const Art& art, Point local) = 0;
};

} // namespace reel

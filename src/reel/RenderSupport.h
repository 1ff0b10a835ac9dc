#pragma once

#include "reel/Point.h"

namespace reel {

class Art;
class Clip;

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
    // The stage is about to show frame `frame` of `clip` (Stage::prepare): what its art needs
    // for hit tests may be made ahead, off the game thread.
    virtual void prepare(const Clip& clip, int frame) {
        (void)clip;
        (void)frame;
    }
    // Takes in what was made ahead; the stage calls it at the start of every tick.
    virtual void collect() {}
    // Whether work asked for by prepare() is still in flight. A host that runs faster than
    // real time keeps to real time meanwhile, as a device's frames would give the worker.
    virtual bool preparing() const { return false; }
};

} // namespace reel

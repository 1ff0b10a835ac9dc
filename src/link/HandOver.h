#pragma once

namespace reel {
class Clip;
class Container;
class DisplayObject;
} // namespace reel

namespace links {

// How a play-on component hands its host's timeline on once the player's gesture is done:
// the host moves one frame on and stops; if the component is not on the new frame, the host
// plays on unless it is on its last frame or the new frame holds an IStop component.
class HandOver {
public:
    // Moves the host one frame on and stops it there. True when `component` is still on the
    // stage afterwards (it spans the new frame too); then the host stays stopped.
    static bool advance(reel::Clip& host, const reel::DisplayObject& component);
    // The host plays on, unless it is on its last frame or holds an IStop child.
    static void playOnUnlessHeld(reel::Clip& host);
    // Does any child of the container carry the IStop mark?
    static bool holdsStop(const reel::Container& host);
};

} // namespace links

#pragma once

namespace links {

// Marks a component that takes charge of its host's playback: a play-on component that moves
// its host onto a frame holding one of these leaves the host stopped there.
class IStop {
public:
    virtual ~IStop() = default;
};

} // namespace links

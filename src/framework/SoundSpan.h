#pragma once

#include <string>

namespace reel {
class Clip;
}

namespace framework {

// A library sound that plays, looping, while a clip runs from one label to another:
// it starts when the clip enters the first label's frame and stops when it enters the second's
// or any frame outside the two. Spans are numbered by their labels ("sound1_1", "sound1_2");
// two spans may share labels. The span lives as long as the clip.
class SoundSpan {
public:
    static void add(reel::Clip& clip, const std::string& sound, const std::string& startLabel,
                    const std::string& endLabel);
};

} // namespace framework

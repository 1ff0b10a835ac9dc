#pragma once

#include "framework/GestureSource.h"
#include "reel/DisplayObject.h"

#include <functional>
#include <memory>

namespace reel {
class Container;
}

namespace steps {

// An invisible, pointer-blind object that a step puts into its scene so that what the step
// waits for can be found by walking the stage: it says whatever its step answers. The step
// clears it (and takes it out) when it goes.
class GestureProbe : public reel::DisplayObject, public framework::GestureSource {
public:
    using Ask = std::function<std::optional<framework::Gesture>()>;

    static constexpr const char* kName = "stepGesture";

    // A probe in `into`, asking `ask`.
    static std::shared_ptr<GestureProbe> place(reel::Container& into, Ask ask);
    // Clears the question and takes the probe out of its parent.
    void retire();

    std::optional<framework::Gesture> gesture() const override;

private:
    Ask ask_;
};

} // namespace steps

/*
 * Stops the main clip and reports a step total chosen by the class name.
 */
#include "steps/PlaceholderStep.h"

#include "reel/Clip.h"

namespace steps {

void PlaceholderStep::play(reel::Clip& main) {
    main.stop();
}

int PlaceholderStep::singleTotalStep() const {
    return className_ == "HomeStep" || className_ == "EndStep" ? 0 : 9;
}

} // namespace steps

/*
 * Stops the main scene clip and registers nothing on it.
 */
#include "steps/GameStep_null.h"

#include "reel/Clip.h"

namespace steps {

void GameStep_null::play(reel::Clip& main) {
    main.stop();
}

} // namespace steps

/*
 * Registers numbered placements and sound spans, then the end at the last frame.
 */
#include "steps/GameStep5.h"

#include <string>

namespace steps {

void GameStep5::play(reel::Clip& main) {
    if (!begin(main)) {
        return;
    }
    // There is no placement 4: the list goes from 3 to 5.
    for (int n : {1, 2, 3, 5, 6, 7}) {
        place("step" + std::to_string(n), n);
    }
    span("Youzha", "sound1_1", "sound1_2");
    span("Dao", "sound1_1", "sound1_2");
    span("Dao", "sound3_1", "sound3_2");
    span("Yeti", "sound4_1", "sound4_2");
    span("Dao", "sound5_1", "sound5_2");
    span("Dao", "sound6_1", "sound6_2");
    endAtLastFrame();
}

} // namespace steps

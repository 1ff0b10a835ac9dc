/*
 * Placement silences the shared MusicController; the instance name is not read.
 */
#include "link/SoundStopMC.h"

#include "steps/MusicController.h"

namespace links {

void SoundStopMC::placed() {
    steps::MusicController::getInstance().stopAllSound();
}

} // namespace links

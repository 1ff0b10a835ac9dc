/*
 * Registers one frame script that puts the stored "par2" choice on good_2's inner clip.
 */
#include "shell/MixerSceneB.h"

#include "shell/SceneScripts.h"

namespace shell {

void MixerSceneB::attached() {
    SceneScripts::at(*this, 57, [this] { SceneScripts::setInnerVariant(*this, "good_2", "par2"); });
}

} // namespace shell

/*
 * Registers two stops and, at frame 208, hides whichever of the two hint hands the scene has; a
 * missing one is skipped.
 */
#include "shell/PrepScene.h"

#include "shell/SceneScripts.h"

namespace shell {

void PrepScene::attached() {
    SceneScripts::at(*this, 85, [this] { stop(); });
    SceneScripts::at(*this, 208, [this] {
        for (const char* hand : {"handsIndex1", "handsIndex2"}) {
            if (auto h = childByName(hand)) {
                h->setVisible(false);
            }
        }
    });
    SceneScripts::at(*this, 340, [this] { stop(); });
}

} // namespace shell

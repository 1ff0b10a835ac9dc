/*
 * Dresses the serving scene with stored choices as its frames are reached, then stops it at the
 * end. Each script addresses its clips by path from this scene, and a later script may set the
 * same clip again.
 */
#include "shell/ServeScene.h"

#include "shell/SceneScripts.h"

namespace shell {

void ServeScene::attached() {
    SceneScripts::at(*this, 1, [this] {
        SceneScripts::setVariant(*this, "mc22", "par2");
        SceneScripts::setVariant(*this, "mc33", "par3");
        SceneScripts::setVariant(*this, "good_1.mc_44", "par4");
    });
    // The children of outbowl are set three times in the run: from "par4" here, "par2" at frame 21
    // and "par3" at frame 38.
    SceneScripts::at(*this, 4, [this] { SceneScripts::setChildren(*this, "outbowl", "par4"); });
    SceneScripts::at(*this, 20, [this] {
        SceneScripts::setVariant(*this, "good_2.mc22", "par2");
        SceneScripts::setVariant(*this, "mc33", "par3");
    });
    SceneScripts::at(*this, 21, [this] {
        SceneScripts::setChildren(*this, "outbowl", "par2");
        // The path goes two inner clips deep, so the variant lands on the innermost one.
        SceneScripts::setVariant(*this, "ice_mc_1.innerMC.innerMC", "par2");
        SceneScripts::setVariant(*this, "iceMC_1", "par4");
    });
    SceneScripts::at(*this, 37, [this] {
        SceneScripts::setVariant(*this, "good_3.innerMC", "par3");
        SceneScripts::setVariant(*this, "iceMC_2.innerMC.innerMC", "par2");
    });
    SceneScripts::at(*this, 38, [this] { SceneScripts::setChildren(*this, "outbowl", "par3"); });
    SceneScripts::at(*this, 139, [this] { stop(); });
}

} // namespace shell

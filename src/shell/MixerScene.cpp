/*
 * Registers frame scripts that put the stored flavour choices on the scene's items. The values are
 * read when a frame runs, not on attaching, so a choice stored in between still counts.
 */
#include "shell/MixerScene.h"

#include "shell/SceneScripts.h"
#include "steps/DataVo.h"
#include "steps/VariantFrame.h"

namespace shell {

void MixerScene::attached() {
    SceneScripts::at(*this, 57, [this] { SceneScripts::setInnerVariant(*this, "good_2", "par2"); });
    SceneScripts::at(*this, 58, [this] { SceneScripts::setInnerVariant(*this, "stay", "par2"); });
    // Here the variant goes on goodMC itself, not on an inner clip; without that child the step is
    // skipped.
    SceneScripts::at(*this, 69, [this] {
        if (auto good = childAs<reel::Clip>("goodMC")) {
            steps::VariantFrame::show(*good, SceneScripts::value("par3"), "par3");
        }
    });
    SceneScripts::at(*this, 118,
                     [this] { SceneScripts::setInnerVariant(*this, "good_3", "par3"); });
    SceneScripts::at(*this, 119, [this] {
        SceneScripts::setInnerVariant(*this, "good_2", "par2");
        SceneScripts::setInnerVariant(*this, "good_3", "par3");
    });
    SceneScripts::at(*this, 179,
                     [this] { SceneScripts::setInnerVariant(*this, "good_4", "par4"); });
}

} // namespace shell

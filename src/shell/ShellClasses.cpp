/*
 * Fills the class registry for the whole program from one call. It adds a few types directly, then
 * passes the same registry to four groups that add their own, so a name has to be looked for in
 * those groups as well.
 */
#include "shell/ShellClasses.h"

#include "framework/SoundToggle.h"
#include "link/GestureClasses.h"
#include "link/LinkClasses.h"
#include "localization/LanguageSelectorSlot.h"
#include "reel/ClassRegistry.h"
#include "shell/GameMain.h"
#include "shell/Loading.h"
#include "shell/PlaceholderScene.h"
#include "shell/SceneClasses.h"
#include "shell/TitleAnimation.h"
#include "steps/ControlClasses.h"
#include "steps/TIP.h"

namespace shell {

void ShellClasses::registerAll(reel::ClassRegistry& registry) {
    registry.add<GameMain>("GameMain");
    registry.add<Loading>("Loading");
    registry.add<PlaceholderScene>("PlaceholderScene");
    registry.add<TitleAnimation>("TitleAnimation");
    registry.add<localization::LanguageSelectorSlot>("LanguageSelectorSlot");
    registry.add<framework::SoundToggle>("SoundToggle");
    registry.add<steps::TIP>("TIP");
    steps::ControlClasses::registerAll(registry);
    links::LinkClasses::registerAll(registry);
    links::GestureClasses::registerAll(registry);
    // Adds the scene clips, panels and labels; PlaceholderScene is bound above, not in this group.
    SceneClasses::registerAll(registry);
}

} // namespace shell

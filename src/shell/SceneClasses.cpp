/*
 * Binds class names to the C++ clip types that implement them, in one registry passed in by the
 * caller. In each entry the string repeats the type's name, and the template call needs the type's
 * full definition, so a new clip needs both its include and its line here.
 */
#include "shell/SceneClasses.h"

#include "reel/ClassRegistry.h"
#include "shell/CookiesPaintClip.h"
#include "shell/DessertFillClip.h"
#include "shell/DessertFilledClip.h"
#include "shell/EraseMaskClip.h"
#include "shell/FrameVarietyClip.h"
#include "shell/InertDecorClip.h"
#include "shell/InheritedParMirrorClip.h"
#include "shell/InheritedParMirrorClipB.h"
#include "shell/LayerChoiceScene.h"
#include "shell/LeaveNoButton.h"
#include "shell/LeavePanel.h"
#include "shell/LeaveYesButton.h"
#include "shell/MainSceneClip.h"
#include "shell/MixerScene.h"
#include "shell/MixerSceneB.h"
#include "shell/NamedParMirrorClip.h"
#include "shell/OkButton.h"
#include "shell/PaintHitClip.h"
#include "shell/PaintScene.h"
#include "shell/Par0MirrorClip.h"
#include "shell/Par0SceneClipA.h"
#include "shell/Par0SceneClipB.h"
#include "shell/Par0ShowClip.h"
#include "shell/Par1MirrorClip.h"
#include "shell/Par2MirrorClip.h"
#include "shell/Par3MirrorClip.h"
#include "shell/Par4MirrorClip.h"
#include "shell/Par8MirrorClip.h"
#include "shell/Par8MirrorClipB.h"
#include "shell/Par8MirrorClipC.h"
#include "shell/PlayButtonLabel.h"
#include "shell/PrepScene.h"
#include "shell/PrivacyTextClip.h"
#include "shell/ResetButtonLabel.h"
#include "shell/ResumePanel.h"
#include "shell/ServeScene.h"
#include "shell/ShowButtonLabel.h"
#include "shell/Stage3Clip.h"
#include "shell/Stage6Clip.h"

namespace shell {

// ShellClasses::registerAll calls this with the registry it fills itself. The calls pass a name
// and no constructor arguments, so a type's settings have to come from its own constructor, as
// Par2MirrorClip gives "par2" to its base.
void SceneClasses::registerAll(reel::ClassRegistry& registry) {
    registry.add<MainSceneClip>("MainSceneClip");
    registry.add<Par0MirrorClip>("Par0MirrorClip");
    registry.add<Par0ShowClip>("Par0ShowClip");
    registry.add<Par0SceneClipA>("Par0SceneClipA");
    registry.add<Par0SceneClipB>("Par0SceneClipB");
    registry.add<Par1MirrorClip>("Par1MirrorClip");
    registry.add<Par2MirrorClip>("Par2MirrorClip");
    registry.add<Par3MirrorClip>("Par3MirrorClip");
    registry.add<Par4MirrorClip>("Par4MirrorClip");
    // The three Par8 types all pass "par8" to VariantClip; they stay separate types so that each
    // name has its own entry.
    registry.add<Par8MirrorClip>("Par8MirrorClip");
    registry.add<Par8MirrorClipB>("Par8MirrorClipB");
    registry.add<Par8MirrorClipC>("Par8MirrorClipC");
    registry.add<CookiesPaintClip>("CookiesPaintClip");
    registry.add<DessertFillClip>("DessertFillClip");
    registry.add<DessertFilledClip>("DessertFilledClip");
    registry.add<PaintHitClip>("PaintHitClip");
    // These three pass an empty key to VariantClip and override keyNow instead, so their key comes
    // from a name at run time.
    registry.add<NamedParMirrorClip>("NamedParMirrorClip");
    registry.add<InheritedParMirrorClip>("InheritedParMirrorClip");
    registry.add<InheritedParMirrorClipB>("InheritedParMirrorClipB");
    registry.add<Stage3Clip>("Stage3Clip");
    registry.add<Stage6Clip>("Stage6Clip");
    registry.add<FrameVarietyClip>("FrameVarietyClip");
    registry.add<InertDecorClip>("InertDecorClip");
    // The scenes add their frame scripts in attached(), so a scene clip gets its stops and
    // variants only when it is created as its bound type.
    registry.add<LayerChoiceScene>("LayerChoiceScene");
    registry.add<MixerScene>("MixerScene");
    registry.add<MixerSceneB>("MixerSceneB");
    registry.add<PrepScene>("PrepScene");
    registry.add<ServeScene>("ServeScene");
    registry.add<PaintScene>("PaintScene");
    registry.add<EraseMaskClip>("EraseMaskClip");
    registry.add<PrivacyTextClip>("PrivacyTextClip");
    // The panels and labels from here to ResetButtonLabel have no code beyond a constructor that
    // gives TextPanel its settings; OkButton, for one, names the field `ok` and the text
    // IDS_TR_OK.
    registry.add<ResumePanel>("ResumePanel");
    registry.add<LeavePanel>("LeavePanel");
    registry.add<LeaveYesButton>("LeaveYesButton");
    registry.add<LeaveNoButton>("LeaveNoButton");
    registry.add<OkButton>("OkButton");
    registry.add<PlayButtonLabel>("PlayButtonLabel");
    registry.add<ResetButtonLabel>("ResetButtonLabel");
    registry.add<ShowButtonLabel>("ShowButtonLabel");
}

} // namespace shell

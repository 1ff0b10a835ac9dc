/*
 * Ties a brush clip to the pointer at the painting stop and unties it when the scene leaves the
 * stage. The follow is held by the Stage, so brushFollows starts it there and the removal listener
 * ends it there.
 */
#include "shell/PaintScene.h"

#include "platform/Log.h"
#include "reel/Stage.h"
#include "shell/SceneScripts.h"

namespace shell {

void PaintScene::attached() {
    SceneScripts::at(*this, 1, [this] { play(); });
    SceneScripts::at(*this, 49, [this] {
        stop();
        brushFollows();
    });
    SceneScripts::at(*this, 52, [this] { stop(); });
    addEventListener(reel::Event::REMOVED_FROM_STAGE, reel::Listener([this](reel::Event& e) {
                         // Ignores removal events whose target is another object, such as a child.
                         if (e.target() != this) {
                             return;
                         }
                         auto brush = childByName("gensui");
                         // Ends the follow only while it is still this brush's, leaving one
                         // started for another object alone.
                         if (auto* s = stage(); s != nullptr && brush && s->following() == brush) {
                             s->stopFollow();
                         }
                     }));
}

void PaintScene::brushFollows() {
    auto brush = childByName("gensui");
    auto* s = stage();
    if (!brush || s == nullptr) {
        platform::Log::line("[PaintScene] no brush gensui to follow the pointer");
        return;
    }
    // The brush lies under the pointer, so it would otherwise take the events meant for what is
    // beneath it.
    brush->setMouseEnabled(false);
    if (brush->isContainer()) {
        static_cast<reel::Container&>(*brush).setMouseChildren(false);
    }
    s->startFollow(brush); // the brush's origin, its centre in the art, sits on the pointer
}

} // namespace shell

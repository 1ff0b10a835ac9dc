/*
 * Stops at three choice frames, where a stored number picks the layer clip to show. Each choice
 * frame's script calls chooseLayer, which opens the matching layer and hands its inner animation
 * to watch. That handler runs on ENTER_FRAME until the animation reaches its last frame, then
 * steps the scene on to the next frame, whose script shows the pointer again.
 */
#include "shell/LayerChoiceScene.h"

#include "link/SyUtils.h"
#include "platform/Log.h"
#include "reel/Stage.h"
#include "steps/DataVo.h"

namespace shell {

LayerChoiceScene::~LayerChoiceScene() {
    if (watching_) {
        removeEventListener(reel::Event::ENTER_FRAME,
                            reel::Listener::of(this, &LayerChoiceScene::watch));
    }
}

void LayerChoiceScene::attached() {
    const std::pair<int, const char*> choices[] = {{107, "par5"}, {116, "par6"}, {125, "par7"}};
    for (const auto& [frame, key] : choices) {
        std::string k = key;
        if (frame <= totalFrames()) {
            addFrameScript(frame - 1, [this, k] {
                stop();
                chooseLayer(k);
            });
        }
        // Script indexes count from 0, so `frame` itself addresses the frame after the choice: 107
        // is frame 108, where the scene lands once the layer is done.
        if (frame + 1 <= totalFrames()) {
            addFrameScript(frame, [this] { showPointer(); });
        }
    }
    if (totalFrames() >= 133) {
        addFrameScript(132, [this] { stop(); });
    }
}

void LayerChoiceScene::showPointer() {
    if (auto* s = stage()) {
        s->setPointerVisible(true);
    }
}

bool LayerChoiceScene::chooseLayer(const std::string& key) {
    // A key with no stored value reads as 0, so the search is then for "mc_mc_0".
    std::string v = std::to_string(steps::DataVo::get(key).value_or(0));
    std::shared_ptr<reel::Clip> selected;
    for (const auto& child : children()) {
        if (!child->isClip() || child->name().find("mc_mc_") == std::string::npos) {
            continue;
        }
        auto& layer = static_cast<reel::Clip&>(*child);
        bool match = child->name().find("mc_mc_" + v) != std::string::npos;
        if (match) {
            selected = std::static_pointer_cast<reel::Clip>(child);
        }
        // The match goes back to frame 1 with the others; it moves to frame 2 after the loop. If
        // several names match, the last child in order is kept.
        layer.gotoAndStop(1);
    }
    if (!selected) {
        platform::Log::line("find the select has error,the select_par:", v);
        return false;
    }
    selected->gotoAndStop(2);
    // The layer is already picked by the old value, so rewriting the key does not change what
    // shows now. With "par5" at 12 and "par2" at 3, the layer "mc_mc_12" opens and "par5" becomes
    // 3 for later readers.
    const std::pair<const char*, const char*> rewrite[] = {
        {"11", "par4"}, {"12", "par2"}, {"13", "par3"}};
    for (const auto& [from, source] : rewrite) {
        if (v == from) {
            steps::DataVo::set(key, steps::DataVo::get(source).value_or(1));
        }
    }
    platform::Log::line("find the select,the select_par:", v);
    auto animation = links::SyUtils::getRealyMCByMaxFrame(*selected, "innerMC");
    if (!animation) {
        platform::Log::line("[LayerChoiceScene] ", selected->name(),
                            " has no animation; the scene moves on at once");
        gotoAndStop(currentFrame() + 1);
        return true;
    }
    animation_ = animation;
    if (!watching_) {
        watching_ = true;
        addEventListener(reel::Event::ENTER_FRAME,
                         reel::Listener::of(this, &LayerChoiceScene::watch));
    }
    return true;
}

void LayerChoiceScene::watch(reel::Event&) {
    auto animation = animation_.lock();
    // An animation that no longer exists counts as finished, so the scene moves on and does not
    // wait for good.
    if (animation && animation->currentFrame() < animation->totalFrames()) {
        return;
    }
    watching_ = false;
    removeEventListener(reel::Event::ENTER_FRAME,
                        reel::Listener::of(this, &LayerChoiceScene::watch));
    if (animation) {
        animation->stop();
    }
    gotoAndStop(currentFrame() + 1);
}

} // namespace shell

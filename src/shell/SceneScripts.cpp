/*
 * Shared helpers with which scene clips register frame scripts and show stored choices. The
 * variant setters find their target clip, read the key through value and leave the display to
 * steps::VariantFrame.
 */
#include "shell/SceneScripts.h"

#include "link/SyUtils.h"
#include "platform/Log.h"
#include "reel/Clip.h"
#include "steps/DataVo.h"
#include "steps/VariantFrame.h"

#include <algorithm>

namespace shell {

// Turns a frame counted from 1 into the 0-based script index, so 57 is added at 56. A frame
// outside the clip is dropped without a log line.
void SceneScripts::at(reel::Clip& clip, int frame, std::function<void()> script) {
    if (frame >= 1 && frame <= clip.totalFrames()) {
        clip.addFrameScript(frame - 1, std::move(script));
    }
}

int SceneScripts::value(const std::string& key) {
    // A missing key gives 1, while a stored negative gives 0: -3 becomes 0.
    return std::max(0, steps::DataVo::get(key).value_or(1));
}

void SceneScripts::setInnerVariant(reel::Container& scene, const std::string& name,
                                   const std::string& key) {
    auto child = scene.childAs<reel::Container>(name);
    auto inner = child ? child->childAs<reel::Clip>("innerMC") : nullptr;
    if (inner) {
        steps::VariantFrame::show(*inner, value(key), key);
    }
}

void SceneScripts::setVariant(reel::Container& scene, const std::string& path,
                              const std::string& key) {
    // The cast also gives null for an object that is not a clip, so that case is logged as missing
    // too.
    auto clip = std::dynamic_pointer_cast<reel::Clip>(links::SyUtils::getMcByPath(scene, path));
    if (!clip) {
        platform::Log::line("the mc is not exist");
        return;
    }
    int v = value(key);
    platform::Log::line("select_par", v);
    steps::VariantFrame::show(*clip, v, key);
}

void SceneScripts::setChildren(reel::Container& scene, const std::string& path,
                               const std::string& key) {
    auto holder =
        std::dynamic_pointer_cast<reel::Container>(links::SyUtils::getMcByPath(scene, path));
    if (!holder) {
        platform::Log::line("the mc is not exist");
        return;
    }
    int v = value(key);
    for (const auto& child : holder->children()) {
        // The clip test must come first, as the static cast is valid only for a clip. Shorter
        // clips keep their frame.
        if (child->isClip() && static_cast<reel::Clip&>(*child).totalFrames() >= 3) {
            steps::VariantFrame::show(static_cast<reel::Clip&>(*child), v, key);
        }
    }
}

} // namespace shell

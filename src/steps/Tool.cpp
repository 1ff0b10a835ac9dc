/*
 * Stateless clip helpers, plus one process-wide list of hover effects: setEff() replaces its
 * content and removeEff() disposes and empties it, so only one set of effects is held at a time.
 */
#include "steps/Tool.h"

#include "reel/Clip.h"
#include "steps/ElasticBtnHelps.h"

namespace steps {

std::vector<std::unique_ptr<ElasticBtnHelps>>& Tool::effects() {
    static std::vector<std::unique_ptr<ElasticBtnHelps>> list;
    return list;
}

void Tool::stopAlls(reel::Clip& clip) {
    clip.stop();
    for (const auto& child : clip.children()) {
        if (child->isClip()) {
            static_cast<reel::Clip&>(*child).stop();
        }
    }
}

void Tool::stopTip(reel::Clip& clip) {
    clip.stop();
}

void Tool::on_scale_Change(reel::Clip& clip, double current, double max, double iniWidth) {
    if (max == 0) {
        return;
    }
    // The cast drops the fraction: 5 of 8 at the default width of 100 gives 62.5 and shows frame
    // 62. A max of zero leaves the bar where it is.
    clip.gotoAndStop(static_cast<int>(current / max * iniWidth));
}

void Tool::setEff(reel::Container& container, const std::vector<std::string>& names) {
    effects().clear();
    for (const auto& name : names) {
        auto child = container.childByName(name);
        if (!child) {
            continue;
        }
        if (child->isContainer()) {
            static_cast<reel::Container&>(*child).setMouseChildren(false);
        }
        auto effect = std::make_unique<ElasticBtnHelps>();
        effect->setData(child);
        effects().push_back(std::move(effect));
    }
}

void Tool::removeEff() {
    for (auto& effect : effects()) {
        effect->dispose();
    }
    effects().clear();
}

} // namespace steps

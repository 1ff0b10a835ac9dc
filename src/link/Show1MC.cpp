/*
 * On placement, sends each clip listed in the chosen configuration to the frame that DataVo holds
 * for the item's key.
 */
#include "link/Show1MC.h"

#include "link/ConfigData.h"
#include "link/SyUtils.h"
#include "platform/Log.h"
#include "steps/DataVo.h"

namespace links {

void Show1MC::placed() {
    auto* h = host();
    if (h == nullptr) {
        return;
    }
    Params params = SyUtils::get_param_by_name(name());
    int config = params.toInt("config", 1);
    // Numbers other than 2 and 3 fall back to 1, so config 7 reads configuration 1.
    ConfigNode tree =
        SyUtils::ReadFromXML(ConfigData::byNumber(config == 2 || config == 3 ? config : 1));
    const auto& shows = tree.list("show");
    if (shows.empty()) {
        return;
    }
    // Only the first show list counts. Items without path, param or a matching clip are skipped
    // silently; a missing stored value is logged.
    for (const auto& item : shows.front().list("item")) {
        const Value* path = item.value("path");
        const Value* param = item.value("param");
        if (path == nullptr || param == nullptr) {
            continue;
        }
        auto clip = SyUtils::getMcByPath(*h, path->text());
        if (!clip || !clip->isClip()) {
            continue;
        }
        if (auto v = steps::DataVo::get(param->text())) {
            static_cast<reel::Clip&>(*clip).gotoAndStop(*v);
        } else {
            platform::Log::line("Show1MC,the item.param is not exist:", param->text());
        }
    }
}

} // namespace links

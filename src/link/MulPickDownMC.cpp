/*
 * Finds items and targets in the host by name and leaves the dragging to a MulPickDownHelp.
 * placed() runs scan(), which fills the name lists, and then prepare(), which gives the targets
 * their empty look and passes the lists on. With a target path, both run again 100 ms later. The
 * helper then handles presses and releases, and gesture() turns its next drop into a drag.
 */
#include "link/MulPickDownMC.h"

#include "link/SyUtils.h"
#include "platform/Log.h"
#include "reel/Stage.h"

#include <algorithm>

namespace links {

// The delayed call holds this, so it must be cancelled before the object goes.
MulPickDownMC::~MulPickDownMC() {
    if (rescan_ != 0) {
        if (auto s = std::static_pointer_cast<reel::Stage>(stage_.lock())) {
            s->scheduler().cancel(rescan_);
        }
    }
}

// Only the start counts and case matters: "tar_x" passes, "Tar_1" doesn't.
bool MulPickDownMC::isTargetName(const std::string& n) {
    return n.starts_with("tar_") || n.starts_with("down_") || n.starts_with("mc_");
}

void MulPickDownMC::placed() {
    // Made before anything else because prepare() uses it without a null test.
    help_ = std::make_unique<MulPickDownHelp>();
    if (!scan()) {
        return;
    }
    // Not null here, since scan() returns true only with a host.
    auto* h = host();
    h->stop();
    if (!targetPath_.empty()) {
        stage_ = stage()->self();
        rescan_ = stage()->scheduler().delay(100, [this] {
            rescan_ = 0;
            platform::Log::line("MulPickDownMC,delay_pick_down");
            // The helper has its own copies of the lists, so if this scan fails the first setup
            // stays in use.
            if (scan()) {
                prepare();
            }
        });
    }
    prepare();
}

bool MulPickDownMC::scan() {
    items_.clear();
    targets_.clear();
    targetPath_.clear();
    auto* h = host();
    if (h == nullptr) {
        platform::Log::line("[MulPickDownMC] ", name(), " has no host clip; nothing to do");
        return false;
    }
    if (name().starts_with("path_")) {
        // path_a_b loses its five leading characters and becomes a.b. Each underscore turns into a
        // dot, so a clip name on the path can't contain one.
        targetPath_ = name().substr(5);
        std::replace(targetPath_.begin(), targetPath_.end(), '_', '.');
    }
    for (const auto& child : h->children()) {
        if (!child->isContainer() || child.get() == this) {
            continue;
        }
        const std::string& n = child->name();
        if (n.starts_with("good_")) {
            items_.push_back(n);
        } else if (isTargetName(n)) {
            targets_.push_back(n);
        }
    }
    // Only missing targets count as failure; an empty item list still returns true.
    if (targets_.empty() && targetPath_.empty()) {
        return false;
    }
    // Targets directly in the host win, and the path is then not searched.
    if (targets_.empty()) {
        auto holder = SyUtils::getMcByPath(*h, targetPath_);
        if (!holder || !holder->isContainer()) {
            return false;
        }
        for (const auto& child : static_cast<reel::Container&>(*holder).children()) {
            if (child->isContainer() && isTargetName(child->name())) {
                // Stored with its path, as in a.b.tar_1, so that the helper's lookup from the host
                // finds it.
                targets_.push_back(targetPath_ + "." + child->name());
            }
        }
    }
    std::string list;
    for (const auto& t : targets_) {
        list += (list.empty() ? "" : ",") + t;
    }
    platform::Log::line("m_tar_name_list:", list);
    return true;
}

void MulPickDownMC::prepare() {
    auto* h = host();
    if (h == nullptr) {
        return;
    }
    for (const auto& t : targets_) {
        auto mc = SyUtils::getMcByPath(*h, t);
        if (!mc) {
            platform::Log::line("why the mc is not exist:", t);
        } else if (mc->isClip() && static_cast<reel::Clip&>(*mc).totalFrames() == 2) {
            static_cast<reel::Clip&>(*mc).gotoAndStop(1);
        } else {
            mc->setAlpha(0.5);
        }
    }
    // Clears the listeners of an earlier pass. It also hides that pass's items, which setData()
    // shows again.
    help_->dispose();
    // With no end action, the host plays on after the last fill. The 50 replaces the default
    // distance of 20.
    help_->setData(*h, items_, targets_, {}, 50);
    // A target drawn around its origin covers the point a quarter of its size up and left of
    // it: then the drop point is the origin, else the middle of a box drawn from its corner.
    auto first = targets_.empty() ? nullptr : SyUtils::getMcByPath(*h, targets_.front());
    if (first && first->parent() != nullptr) {
        // For a target at (100, 100) of 80 by 40 the probe is (80, 90), outside a box that starts
        // at its origin. Only the first target is probed, and the answer serves them all.
        reel::Point probe{first->x() - first->width() / 4, first->y() - first->height() / 4};
        if (first->hitTestPoint(first->parent()->localToGlobal(probe), true)) {
            help_->setDownMCOrige(0.5, 0.5);
        } else {
            help_->setDownMCOrige(1, 1);
        }
    }
}

void MulPickDownMC::dispose() {
    if (help_) {
        help_->dispose();
    }
    if (rescan_ != 0) {
        if (auto s = std::static_pointer_cast<reel::Stage>(stage_.lock())) {
            s->scheduler().cancel(rescan_);
        }
        rescan_ = 0;
    }
}

std::optional<framework::Gesture> MulPickDownMC::gesture() const {
    if (!help_ || !onStage()) {
        return std::nullopt;
    }
    auto drop = help_->nextDrop();
    if (!drop) {
        return std::nullopt;
    }
    return framework::Gesture::drag(drop->first, drop->second);
}

} // namespace links

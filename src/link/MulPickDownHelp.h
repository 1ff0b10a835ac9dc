#pragma once

#include "framework/DeferredAction.h"
#include "reel/Event.h"
#include "reel/Point.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace reel {
class Container;
class DisplayObject;
} // namespace reel

namespace links {

// Several items, several targets, any item fits any target. The item itself follows the pointer
// while carried; on release it goes home, and a target near the release point (or, failing that,
// one whose shape is under it) takes it. When every target is filled the end action runs, or the
// container plays on. Target names containing "." are clip paths from the container. A hint
// `handsIndex1` placed by an item (beside it in the container) moves on to the next waiting item
// after each fill, keeping its place beside it, so it never points at an item already taken.
class MulPickDownHelp {
public:
    MulPickDownHelp() = default;
    ~MulPickDownHelp();
    MulPickDownHelp(const MulPickDownHelp&) = delete;
    MulPickDownHelp& operator=(const MulPickDownHelp&) = delete;

    void setData(reel::Container& container, std::vector<std::string> items,
                 std::vector<std::string> targets, framework::DeferredAction end = {},
                 double fireDistance = 20);
    // Where the drop point lies in each target, as fractions of its size from its centre.
    void setDownMCOrige(double anchorX = 0.5, double anchorY = 0.5);
    // Items stop listening and hide; the release listener goes; a carried item stops following.
    void dispose();

    const std::vector<std::string>& remainingTargets() const { return targets_; }
    // The first item still waiting, and the drop point of the first remaining target, in stage
    // coordinates; nullopt when nothing waits.
    std::optional<std::pair<reel::Point, reel::Point>> nextDrop() const;

private:
    void onPress(reel::Event& e);
    void onRelease(reel::Event& e);
    std::shared_ptr<reel::DisplayObject> item(const std::string& name) const;
    std::shared_ptr<reel::DisplayObject> target(const std::string& name) const;
    reel::Point anchorIn(const reel::DisplayObject& target) const;
    void putBack();
    void unlisten(const std::string& itemName);
    void stopReleaseListener();
    void moveHint();

    std::weak_ptr<reel::DisplayObject> container_;
    std::weak_ptr<reel::DisplayObject> stage_;
    std::vector<std::string> items_;
    std::vector<std::string> waiting_; // items still listening for presses
    std::vector<std::string> targets_;
    framework::DeferredAction end_;
    double fireDistance_ = 20;
    double anchorX_ = 0.5, anchorY_ = 0.5;
    std::string carriedName_;
    std::shared_ptr<reel::DisplayObject> carried_;
    int homeDepth_ = 0;
    reel::Point home_{};
    double guard_ = 0;
    bool guardSet_ = false;
    bool releaseListening_ = false;
};

} // namespace links

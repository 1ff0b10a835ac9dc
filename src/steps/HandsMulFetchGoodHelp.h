#pragma once

#include "framework/DeferredAction.h"
#include "framework/GestureSource.h"
#include "reel/Event.h"
#include "reel/Point.h"

#include <memory>
#include <string>
#include <vector>

namespace reel {
class Container;
class DisplayObject;
} // namespace reel

namespace steps {

// Guided placement of several items onto several drop points of a container. Each item is
// dragged itself (its origin on the pointer); on release it goes home, and a drop point closer
// than the fire distance takes it: the item hides, the drop clip turns opaque, PROGRESS_STEP
// goes out. When every drop point is filled the end action runs, or the container plays on.
// Drop-point names containing "." are clip paths from the container.
class HandsMulFetchGoodHelp : public framework::GestureSource {
public:
    HandsMulFetchGoodHelp() = default;
    ~HandsMulFetchGoodHelp() override;
    HandsMulFetchGoodHelp(const HandsMulFetchGoodHelp&) = delete;
    HandsMulFetchGoodHelp& operator=(const HandsMulFetchGoodHelp&) = delete;

    void setData(reel::Container& container, std::vector<std::string> goodList,
                 std::vector<std::string> downList, framework::DeferredAction handler = {},
                 double fireDistance = 20);
    // Where the drop point lies in each drop clip, as fractions of its size from its centre.
    void setDownMCOrige(double anchorX = 0.5, double anchorY = 0.5);
    // Stops every listener and puts a carried item back.
    void dispose();

    const std::vector<std::string>& remainingDrops() const { return downs_; }
    std::optional<framework::Gesture> gesture() const override;

private:
    void onPress(reel::Event& e);
    void onRelease(reel::Event& e);
    std::shared_ptr<reel::DisplayObject> child(const std::string& name) const;
    std::shared_ptr<reel::DisplayObject> drop(const std::string& name) const;
    reel::Point anchorIn(const reel::DisplayObject& d) const;
    void putBack();
    void unlisten(const std::string& name);

    std::weak_ptr<reel::DisplayObject> container_, stage_;
    std::vector<std::string> goods_, waiting_, downs_;
    framework::DeferredAction end_;
    double fireDistance_ = 20;
    double anchorX_ = 0.5, anchorY_ = 0.5;
    std::shared_ptr<reel::DisplayObject> carried_;
    int homeDepth_ = 0;
    reel::Point home_{};
    bool releaseListening_ = false;
};

} // namespace steps

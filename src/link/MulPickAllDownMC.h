#pragma once

#include "link/Component.h"
#include "link/IStop.h"
#include "reel/Scheduler.h"
#include "steps/EventMap.h"

#include <memory>
#include <vector>

namespace links {

// One item (the first good_<n>) used again and again to fill every three-frame target tar_<n> in
// turn: a drop on a target shows its frame 2, whose animation runs to its end; the target then
// rests on frame 3 and the item comes back. After the last fill the host plays on.
class MulPickAllDownMC : public Component, public IStop {
public:
    ~MulPickAllDownMC() override;
    void dispose() override;
    std::optional<framework::Gesture> gesture() const override;

    // Does the whole name read <prefix><digits>, the prefix in any letter case?
    static bool matches(std::string_view name, std::string_view prefix);

protected:
    void placed() override;

private:
    bool scan();
    void onPress(reel::Event& e);
    void onRelease(reel::Event& e);
    void onAnimFrame(reel::Event& e);
    void endFill();
    void showItem(bool shown);
    std::shared_ptr<reel::DisplayObject> hintOf(const reel::DisplayObject& o) const;
    void stopReleaseListener();

    std::vector<std::shared_ptr<reel::Clip>> items_, targets_, filled_;
    std::shared_ptr<reel::Clip> item_;
    std::shared_ptr<reel::Clip> anim_, filling_;
    steps::EventMap animations_;
    std::weak_ptr<reel::DisplayObject> stage_;
    reel::Scheduler::Handle rescan_ = 0;
    bool pressListening_ = false;
    bool releaseListening_ = false;
    bool done_ = false;
};

} // namespace links

#pragma once

#include "link/Component.h"
#include "link/IStop.h"
#include "link/Params.h"
#include "steps/EventMap.h"

#include <memory>
#include <string>
#include <vector>

namespace links {

// Typed sources (<any>_sou_<n>) onto targets of the same type (<any>_tar_<n>). A three-frame
// target plays its filling animation on frame 2 and rests on frame 3; a two-frame source shows
// frame 2 once placed. When every source or every target is used, the last source's `param`
// (else `par`) is stored under the component's own `param` (else `par`), then MENU_CHANGE (menu),
// NEXT_GAME (next) or the host plays on.
class MulPickOneToOneMC : public Component, public IStop {
public:
    ~MulPickOneToOneMC() override;
    void dispose() override;
    std::optional<framework::Gesture> gesture() const override;

    // Does the whole name read <letters, digits, _>_<kind>_<digits>, any letter case?
    static bool matches(std::string_view name, std::string_view kind);
    // The number after the last "_".
    static std::uint32_t typeOf(std::string_view name);

protected:
    void placed() override;

private:
    void onPress(reel::Event& e);
    void onRelease(reel::Event& e);
    void onAnimFrame(reel::Event& e);
    void checkDone();
    void stopReleaseListener();

    struct Watch {
        std::shared_ptr<reel::Clip> anim;
        std::shared_ptr<reel::Clip> target;
    };

    Params params_;
    std::vector<std::shared_ptr<reel::DisplayObject>> sources_, targets_;
    std::shared_ptr<reel::DisplayObject> carried_;
    std::string lastSource_;
    std::vector<Watch> watches_;
    steps::EventMap presses_, animations_;
    std::weak_ptr<reel::DisplayObject> stage_;
    bool releaseListening_ = false;
    bool done_ = false;
};

} // namespace links

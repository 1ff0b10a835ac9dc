#pragma once

#include "reel/Event.h"

#include <memory>
#include <string>

namespace reel {
class Clip;
class DisplayObject;
} // namespace reel

namespace steps {
class IGoodCut;
}

namespace links {

// How a cooking step uses a cutting tool: it stops the step clip, arms the clip's first cutting
// tool (with a cut sound when given), lets the step clip's knife `knif` follow the pointer from
// the first press or move on (until then it waits where the scene put it), and plays the step
// clip on when the tool reports its cut.
class CutHelp {
public:
    CutHelp() = default;
    ~CutHelp();
    CutHelp(const CutHelp&) = delete;
    CutHelp& operator=(const CutHelp&) = delete;

    void setData(reel::Clip& stepClip, const std::string& cutSound = {});
    bool waiting() const { return !tool_.expired(); }

private:
    void onCut(reel::Event& e);
    void onPointer(reel::Event& e);
    void unlisten();
    void listenPointer(bool on);

    std::weak_ptr<reel::Clip> stepClip_;
    std::weak_ptr<reel::DisplayObject> tool_;
    std::weak_ptr<reel::DisplayObject> stage_; // listened to until the knife follows
};

} // namespace links

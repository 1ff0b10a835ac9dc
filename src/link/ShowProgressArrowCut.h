#pragma once

#include "link/Component.h"
#include "link/IStop.h"
#include "link/Params.h"

namespace links {

// Strokes in one vertical direction over the stroke area `mc` play the component's own timeline
// forward; when it reaches its last frame, the hand-over follows. Name keys (inherited): `dir`
// (0 downward, else upward), `sound` (played once at the end), `down` (a stroke starts with a
// press; else when the pointer enters the area), `skip` (a step may advance several frames, by
// the share of the component's height moved), `resume` (the timeline goes back to frame 1 when a
// stroke ends).
class ShowProgressArrowCut : public Component, public IStop {
public:
    static constexpr double kThreshold = 20;
    static constexpr int kFrameCap = 20;

    ~ShowProgressArrowCut() override;
    void dispose() override;
    std::optional<framework::Gesture> gesture() const override;

    int endFrame() const { return end_; }
    // Frames one stroke step advances, for a movement along the stroke direction.
    static int framesFor(double movement, bool skip, double height);

protected:
    void attached() override;
    void placed() override;
    void left() override;

private:
    void onStart(reel::Event& e);
    void onStep(reel::Event& e);
    void onEnd(reel::Event& e);
    void onFrame(reel::Event& e);
    void endStroke();
    void finish();
    void unlisten();
    reel::DisplayObject* area() const;
    double areaY(const reel::Event& e) const;

    Params params_;
    int end_ = 0;
    double last_ = 0;
    bool watching_ = false;
    bool armed_ = false;
};

} // namespace links

#pragma once

#include "reel/Event.h"
#include "reel/Scheduler.h"

#include <memory>

namespace reel {
class DisplayObject;
}

namespace steps {

// The hover effect of a button: it grows to 1.1 times its size while the pointer is over it and
// springs back when the pointer leaves, both with an elastic ease over one second. The spring
// runs on the button's stage clock; a stage that is gone takes it along.
class ElasticBtnHelps {
public:
    static constexpr double kGrow = 1.1;
    static constexpr double kDurationMs = 1000;

    ElasticBtnHelps() = default;
    ~ElasticBtnHelps();
    ElasticBtnHelps(const ElasticBtnHelps&) = delete;
    ElasticBtnHelps& operator=(const ElasticBtnHelps&) = delete;

    // Listens for the pointer over and out of the button and notes its present scales.
    void setData(const std::shared_ptr<reel::DisplayObject>& button);
    void dispose();

private:
    void onOver(reel::Event& e);
    void onOut(reel::Event& e);
    void tweenTo(double factor);
    void step();
    void stopTween();

    std::weak_ptr<reel::DisplayObject> button_;
    std::weak_ptr<reel::DisplayObject> stage_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
    double start_ = 0;
    reel::Scheduler::Handle tween_ = 0;
};

} // namespace steps

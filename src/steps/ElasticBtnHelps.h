#pragma once

#include "reel/Event.h"
#include "reel/Tween.h"

#include <memory>

namespace reel {
class DisplayObject;
}

namespace steps {

// The hover effect of a button: it grows to 1.1 times its size while the pointer is over it and
// springs back when the pointer leaves, both with an elastic ease over one second.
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

    std::weak_ptr<reel::DisplayObject> button_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    std::unique_ptr<reel::Tween> tween_;
};

} // namespace steps

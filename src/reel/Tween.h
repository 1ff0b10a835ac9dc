#pragma once

#include "reel/Scheduler.h"

#include <functional>
#include <memory>

namespace reel {

// A value tween on the stage clock: calls `update` every tick with a value moving from `from` to
// `to` over `durationMs`, then `complete`. Cancelled when stopped or destroyed.
class Tween {
public:
    enum class Ease { Linear, ElasticOut };

    Tween(Scheduler& scheduler, double from, double to, double durationMs, Ease ease,
          std::function<void(double)> update, std::function<void()> complete = {});
    ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    void stop();
    bool running() const { return handle_ != 0; }

    // Eased progress for t in 0..1 (elastic overshoots and settles, ending at exactly 1).
    static double ease(Ease e, double t);

private:
    void step();

    Scheduler& scheduler_;
    double from_, to_, duration_, start_;
    Ease ease_;
    std::function<void(double)> update_;
    std::function<void()> complete_;
    Scheduler::Handle handle_ = 0;
};

} // namespace reel

/*
 * Drives a value by a scheduler interval: step() turns the time since construction into progress,
 * eases it and passes the value on, cancelling the interval before the last callbacks.
 */
#include "reel/Tween.h"

#include "reel/Stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace reel {

Tween::Tween(Scheduler& scheduler, double from, double to, double durationMs, Ease ease,
             std::function<void(double)> update, std::function<void()> complete)
    : scheduler_(scheduler), from_(from), to_(to), duration_(std::max(0.0, durationMs)),
      start_(scheduler.now()), ease_(ease), update_(std::move(update)),
      complete_(std::move(complete)) {
    handle_ = scheduler_.interval(Stage::kTickMs, [this] { step(); });
}

Tween::~Tween() {
    stop();
}

void Tween::stop() {
    if (handle_ != 0) {
        scheduler_.cancel(handle_);
        handle_ = 0;
    }
}

double Tween::ease(Ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // The sine formula does not reach exactly 0 and 1 at the ends, so they are returned directly.
    if (e == Ease::Linear || t == 0 || t == 1) {
        return t;
    }
    // Elastic ease-out: a damped sine, period 0.3 of the duration.
    constexpr double period = 0.3;
    // At t 0.15 the sine is 1 and the damping 2^-1.5, giving about 1.354, well past the target.
    return std::pow(2, -10 * t) * std::sin((t - period / 4) * (2 * std::numbers::pi) / period) + 1;
}

void Tween::step() {
    // A zero duration finishes on the first tick.
    double t = duration_ > 0 ? (scheduler_.now() - start_) / duration_ : 1;
    bool done = t >= 1;
    double value = from_ + (to_ - from_) * ease(ease_, done ? 1 : t);
    if (done) {
        stop();
    }
    auto complete = complete_; // the callbacks may destroy this tween
    if (update_) {
        update_(value);
    }
    if (done && complete) {
        complete();
    }
}

} // namespace reel

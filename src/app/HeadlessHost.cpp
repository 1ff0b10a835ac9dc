/*
 * Runs the game without a window on a virtual clock that moves kTickMs per tick, as fast as the
 * machine allows. While outside work is pending it slows to real time. Each tick sets the clock,
 * polls, delivers the due input and then ticks the stage.
 */
#include "app/HeadlessHost.h"

#include "app/Game.h"
#include "app/InputDelivery.h"
#include "platform/Log.h"
#include "reel/KeyEvent.h"
#include "reel/Stage.h"

#include <chrono>
#include <thread>

namespace app {

int HeadlessHost::run(std::optional<long> frames) {
    using clock = std::chrono::steady_clock;
    reel::Stage& stage = game_.stage();
    auto realStart = clock::now();
    double virtualAtRealStart = 0;
    bool wasBusy = false;
    for (long tick = 1; !frames || tick <= *frames; ++tick) {
        double now = static_cast<double>(tick) * reel::Stage::kTickMs;
        // Requests and picture preparation take real time; unpaced, virtual time would race ahead
        // of them.
        bool busy = (busy_ && busy_()) ||
                    (game_.services() != nullptr && game_.services()->httpInFlight() > 0) ||
                    (stage.renderSupport() != nullptr && stage.renderSupport()->preparing());
        if (busy) {
            if (!wasBusy) {
                realStart = clock::now();
                virtualAtRealStart = now;
            }
            // If work starts at tick 100, tick 103 is due three tick lengths after that moment. A
            // late tick does not sleep, so the loop catches up.
            auto due =
                realStart + std::chrono::duration<double, std::milli>(now - virtualAtRealStart);
            std::this_thread::sleep_until(due);
        }
        wasBusy = busy;
        clock_.set(now);
        // 1. platform events and scripted input
        if (platform::Services* services = game_.services()) {
            services->poll();
        }
        if (poll_) {
            poll_();
        }
        // Started after the sleep and the polls, so the frame timer measures only input and the
        // stage's tick.
        auto workStart = clock::now();
        while (auto e = queue_.takeDue(tick)) {
            if (!InputDelivery::deliver(game_, *e, shot_)) {
                exiting_ = true;
                break;
            }
        }
        if (exiting_) {
            stage.lifecycle(reel::Event::EXITING);
            platform::Log::line("[host] exiting at tick ", tick);
            break;
        }
        // 2-4. timers, ENTER_FRAME, timelines
        stage.tick(now);
        if (frameTimer_) {
            frameTimer_(
                std::chrono::duration<double, std::milli>(clock::now() - workStart).count());
        }
    }
    return 0;
}

} // namespace app

#include "app/HeadlessHost.h"

#include "app/Game.h"
#include "platform/Log.h"
#include "reel/KeyEvent.h"
#include "reel/Stage.h"

#include <chrono>
#include <thread>

namespace app {

bool HeadlessHost::deliver(const InputScript::Event& e) {
    reel::Stage& stage = game_.stage();
    if (e.kind == "down") {
        stage.pointerDown({e.x, e.y});
    } else if (e.kind == "move") {
        stage.pointerMove({e.x, e.y});
    } else if (e.kind == "up") {
        stage.pointerUp({e.x, e.y});
    } else if (e.kind == "key") {
        bool proceed = stage.keyDown(e.text);
        stage.keyUp(e.text);
        if (proceed && e.text == reel::KeyEvent::BACK) {
            platform::Log::line("[host] back key: leaving the game");
            return false;
        }
    } else if (e.kind == "activate") {
        stage.lifecycle(reel::Event::ACTIVATE);
    } else if (e.kind == "deactivate") {
        stage.lifecycle(reel::Event::DEACTIVATE);
    } else if (e.kind == "exiting") {
        return false;
    } else if (e.kind == "accel") {
        if (accel_) {
            accel_(e.x, e.y, e.z);
        }
    } else if (e.kind == "screenshot") {
        if (shot_) {
            shot_(e.text);
        } else {
            platform::Log::line("[host] screenshot ", e.text, ": no picture in this build");
        }
    }
    return true;
}

int HeadlessHost::run(std::optional<long> frames) {
    using clock = std::chrono::steady_clock;
    reel::Stage& stage = game_.stage();
    const auto& events = input_.events();
    std::size_t next = 0;
    auto realStart = clock::now();
    double virtualAtRealStart = 0;
    bool wasBusy = false;
    for (long tick = 1; !frames || tick <= *frames; ++tick) {
        double now = static_cast<double>(tick) * reel::Stage::kTickMs;
        bool busy = (busy_ && busy_()) ||
                    (game_.services() != nullptr && game_.services()->httpInFlight() > 0);
        if (busy) {
            if (!wasBusy) {
                realStart = clock::now();
                virtualAtRealStart = now;
            }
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
        for (; next < events.size() && events[next].tick <= tick; ++next) {
            if (!deliver(events[next])) {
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
    }
    return 0;
}

} // namespace app

/*
 * Writes numbered pictures of the stage at a fixed interval; `open` has to make the folder before
 * `tick` can write there.
 */
#include "app/Recorder.h"

#include "app/Screenshot.h"
#include "platform/Log.h"

#include <cstdio>
#include <filesystem>

namespace app {

// An interval below 1 becomes 1, which keeps the modulo in `tick` from dividing by zero.
Recorder::Recorder(reel::Stage& stage, std::string dir, int every)
    : stage_(stage), dir_(std::move(dir)), every_(every < 1 ? 1 : every) {}

bool Recorder::open() {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (!std::filesystem::is_directory(dir_, ec)) {
        platform::Log::line("[record] cannot make the folder ", dir_);
        return false;
    }
    platform::Log::line("[record] a picture every ", every_, " ticks into ", dir_);
    return true;
}

void Recorder::tick(long tick) {
    // At the start of tick 31, 30 ticks have run: the file is frame-000030.png.
    long shown = tick - 1; // ticks run so far
    if (shown < 1 || shown % every_ != 0) {
        return;
    }
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06ld.png", shown);
    if (Screenshot::write(stage_, dir_ + name)) {
        ++written_;
    }
}

} // namespace app

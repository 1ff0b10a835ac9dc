#pragma once

#include <string>

namespace reel {
class Stage;
}

namespace app {

// --record DIR: a PNG of the stage every N ticks, named by the tick it shows
// (DIR/frame-000123.png), drawn by the CPU backend in either host.
class Recorder {
public:
    Recorder(reel::Stage& stage, std::string dir, int every);

    // Makes the folder; false (logged) when it cannot be made.
    bool open();
    // At the start of each tick: records the stage as the ticks before left it.
    void tick(long tick);
    int written() const { return written_; }

private:
    reel::Stage& stage_;
    std::string dir_;
    int every_;
    int written_ = 0;
};

} // namespace app

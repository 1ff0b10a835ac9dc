#pragma once

namespace platform {

// How urgently the scheduler runs the calling thread, relative to the game thread: a software
// driver's rasterising gives way to the tick when cores are short. Threads take it from the
// thread that starts them.
class ThreadUrgency {
public:
    // Lowers the calling thread's urgency by `steps` (a niceness step each); false, logged,
    // where the system refuses.
    static bool lower(int steps);
};

} // namespace platform

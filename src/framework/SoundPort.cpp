/*
 * Keeps one program-wide pointer to the installed sound controller, null until install(); it is
 * not owned.
 */
#include "framework/SoundPort.h"

namespace framework {

namespace {
SoundPort*& slot() {
    static SoundPort* port = nullptr;
    return port;
}
} // namespace

void SoundPort::install(SoundPort* port) {
    slot() = port;
}
SoundPort* SoundPort::installed() {
    return slot();
}

} // namespace framework

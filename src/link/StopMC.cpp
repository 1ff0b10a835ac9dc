/*
 * Hides itself when attached and stops the host whenever placed.
 */
#include "link/StopMC.h"

namespace links {

void StopMC::attached() {
    Component::attached();
    setVisible(false);
}

void StopMC::placed() {
    if (auto* h = host()) {
        h->stop();
    }
}

} // namespace links

/*
 * Makes a hint clip transparent to the pointer, children included, once attached.
 */
#include "link/HandsIndex1.h"

namespace links {

void HandsIndex1::attached() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

} // namespace links
